pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// "复式过滤" of 快乐8, laid out only: the compound on the keno pad with omission colours, the
// six number categories with their help texts, "计算" (not supported yet, said by its
// tooltip), the history range and the empty result steps. It sends no request of its own.
BaseWidget {
    id: root

    readonly property alias pad: pad
    property bool padLoading: true
    readonly property var categories: [
        { name: "冷热号码", help: "## 冷号\n\n最近100期内出现次数最少的号码\n\n## 热号\n\n最近100期内出现次数最多的号码" },
        { name: "遗漏号码", help: "## 遗漏\n\n号码自上次开出至本期未出现的期数" },
        { name: "隔期号码", help: "## 隔期" },
        { name: "跟随号码", help: "## 跟随" },
        { name: "高级号码", help: "## 高级" },
        { name: "拆分复式", help: "## 拆分" }
    ]

    title: "复式过滤"

    onModelReady: pad.onChangeIssue(0)

    actions: [
        HelpMarkdownButton {
            objectName: "helpButton"
            markdown: "## ???\n\n？？？"
        }
    ]

    Kl8SimpleOmitCodeController {
        id: pad
        onValuesChanged: root.padLoading = false
        onMessage: root.padLoading = false
    }

    PageScroll {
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
                objectName: "section"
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
                objectName: "section"
                step: 2
                title: "参数设置"
            }
            Flow {
                x: 12
                width: parent.width - 24
                spacing: 8
                bottomPadding: 8
                Repeater {
                    model: root.categories
                    Pane {
                        id: card
                        required property var modelData
                        objectName: "category"
                        width: 150
                        padding: 4
                        leftPadding: 12
                        Material.elevation: 1
                        Material.background: Theme.dark ? "#4a4a4a" : "#f5f5f5"
                        RowLayout {
                            width: parent.width
                            Label {
                                Layout.fillWidth: true
                                text: card.modelData.name
                                elide: Text.ElideRight
                            }
                            HelpMarkdownButton {
                                objectName: "categoryHelp"
                                markdown: card.modelData.help
                            }
                        }
                    }
                }
            }
            Item {
                width: parent.width
                height: compute.implicitHeight + 8
                Button {
                    id: compute
                    objectName: "computeButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    enabled: false
                    text: "计算"
                }
                // A disabled button takes no hover: this area shows why it cannot be pressed.
                MouseArea {
                    id: computeHover
                    anchors.fill: compute
                    hoverEnabled: true
                    acceptedButtons: Qt.NoButton
                    ToolTip.visible: containsMouse
                    ToolTip.delay: 300
                    ToolTip.text: "🚧 暂不支持"
                }
            }
        }

        CardBox {
            width: parent.width
            FollowStepTitle {
                objectName: "section"
                step: 3
                title: "过滤结果"
            }
        }

        CardBox {
            width: parent.width
            FollowStepTitle {
                objectName: "section"
                step: 4
                title: "历史模拟"
            }
            QueryContent {
                objectName: "queryPanel"
                width: parent.width
                game: Games.IdKl8
                showQueryButton: true
                onReported: Helpers.showNotification(root, "🚧 暂不支持", 3)
            }
        }

        CardBox {
            width: parent.width
            FollowStepTitle {
                objectName: "section"
                step: 5
                title: "历史命中"
            }
        }
    }
}
