pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// "中N保C" of 快乐8: a compound on the keno pad with omission colours, the method (wheel
// tables or the random reduction) and the guarantee; "计算" reduces it into the code basket
// "处理结果" below. While a reduction runs the spinner counts its seconds and "计算" waits.
// The chosen numbers are kept between visits.
BaseWidget {
    id: root

    readonly property alias pad: pad
    readonly property alias bucket: bucket
    readonly property alias controller: controller
    property bool padLoading: true

    title: "中N保C"
    model: FsShrinkKl8Model {
        onMessage: text => Helpers.showNotification(root, text, 3)
        onReduced: controller.query()
        onRestore: flags => {
            for (let i = 0; i < flags.length; ++i) {
                if (flags[i])
                    pad.onChangedRed(i + 1, i, true);
            }
        }
    }

    onModelReady: m => {
        m.setPad(pad.pick, pad.redFlags);
        m.init();
        pad.onChangeIssue(0);
    }

    actions: [
        HelpMarkdownButton {
            objectName: "helpButton"
            markdown: "## 中N保C\n\n复式号码经过处理后，只要开奖号码命中处理前复式中的任意一注（中 N），处理后剩下的号码中至少有一注命中不少于 C 个号码（保 C）。\n\n"
                      + "## 💡\n\n本页仅是复式处理工具，不支持单式，单式请用过滤条件处理。"
        }
    ]

    Kl8SimpleOmitCodeController {
        id: pad
        onChanged: root.model.setPad(pad.pick, pad.redFlags)
        onValuesChanged: root.padLoading = false
        onMessage: text => {
            root.padLoading = false;
            Helpers.showNotification(root, text, 3);
        }
    }

    BucketController {
        id: controller
        lot: Games.IdKl8
        onMessage: text => Helpers.showNotification(root, text, 3)
    }

    PageScroll {
        id: scroll
        anchors.fill: parent
        spacing: 8
        maxWidth: 900

        Item {
            width: 1
            height: 2
        }

        CardBox {
            width: parent.width
            FollowStepTitle {
                step: 1
                title: "请选择复式号码"
                BusyIndicator {
                    objectName: "padBusy"
                    width: 24
                    height: 24
                    visible: root.padLoading
                    running: visible
                }
            }
            Kl8SimpleOmitButton {
                objectName: "pad"
                width: parent.width
                model: pad
            }
        }

        CardBox {
            width: parent.width
            FollowStepTitle {
                step: 2
                title: "参数设置"
                Label {
                    objectName: "elapsed"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.model.busy
                    text: root.model.elapsed + " 秒"
                    color: root.Material.secondaryTextColor
                }
                BusyIndicator {
                    objectName: "shrinkBusy"
                    width: 24
                    height: 24
                    visible: root.model.busy
                    running: visible
                }
                HelpMarkdownButton {
                    objectName: "methodHelp"
                    visible: !root.model.busy
                    markdown: "## 旋转矩阵\n\n使用互联网找到缩水库。\n\n## 随机算法\n\n软件独立算法，每次计算结果不同，计算速度稍慢。"
                }
            }
            Row {
                leftPadding: 12
                RadioButton {
                    objectName: "tableMethod"
                    text: "旋转矩阵"
                    checked: !root.model.random
                    onToggled: root.model.random = false
                }
                RadioButton {
                    objectName: "randomMethod"
                    text: "随机算法"
                    checked: root.model.random
                    onToggled: root.model.random = true
                }
            }
            Label {
                objectName: "fewHint"
                visible: root.model.count < root.model.pick
                width: parent.width
                topPadding: 6
                bottomPadding: 10
                horizontalAlignment: Text.AlignHCenter
                text: "💡 至少选择 " + root.model.pick + " 个号码"
                color: root.Material.secondaryTextColor
            }
            RowLayout {
                visible: root.model.count >= root.model.pick
                x: 12
                width: parent.width - 24
                spacing: 12
                Label {
                    objectName: "unsupported"
                    visible: root.model.options.length === 0
                    Layout.topMargin: 6
                    Layout.bottomMargin: 10
                    text: "🚧 暂不支持"
                    color: root.Material.secondaryTextColor
                }
                ComboBox {
                    objectName: "options"
                    visible: root.model.options.length > 0
                    Layout.preferredWidth: 140
                    model: root.model.options
                    currentIndex: root.model.selected
                    Accessible.name: "中N保C"
                    onActivated: index => root.model.selected = index
                }
                Button {
                    objectName: "shrinkButton"
                    visible: root.model.options.length > 0
                    enabled: !root.model.busy
                    highlighted: true
                    text: "计算"
                    onClicked: root.model.request(controller.bid())
                }
                Item {
                    Layout.fillWidth: true
                }
            }
        }

        TipWidget {
            objectName: "shrinkTip"
            name: "kl8.shrink"
            width: parent.width
            Label {
                width: parent.width
                padding: 8
                wrapMode: Text.Wrap
                text: "🔔 本功能仅对已选复式号码来处理，不支持单式！"
            }
        }

        CardBox {
            width: parent.width
            Bucket {
                id: bucket
                objectName: "bucket"
                width: parent.width
                controller: controller
                title: "处理结果"
                step: 3
            }
        }
    }
}
