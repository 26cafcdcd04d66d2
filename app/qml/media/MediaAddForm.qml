// Not bound: its components are instantiated by Loaders, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The add form of a media page: "计算规则", the kinds with their fields, the pool's bet count
// and "添加". `omission` names the number-omission ranges (labels; empty: the page has none).
Column {
    id: root

    required property MediaModel media
    property var fields: []
    property var omission: []
    property bool pool: false

    spacing: 6

    StepTitle {
        step: 1
        title: "计算规则"
    }

    MediaTypeSeedWidget {
        objectName: "seedWidget"
        x: 12
        width: root.width - 24
        ct: root.media.ct
        fields: [{
                "label": "幸运数字",
                "read": () => root.media.seed,
                "edit": t => root.media.changeSeed(t)
            }].concat(root.fields)
        onChangeCt: ct => root.media.onChangeCt(ct)
    }

    Column {
        objectName: "omissionKind"
        visible: root.omission.length > 0
        x: 12
        width: root.width - 24
        spacing: 4

        RowLayout {
            spacing: 0
            RadioButton {
                objectName: "kindOmission"
                text: "号码遗漏"
                checked: root.media.ct === 1
                onClicked: root.media.onChangeCt(1)
            }
            HelpMarkdownButton {
                markdown: "## 📖 号码遗漏\n\n🏷 利用**号码遗漏值**对号码进行**排序**，截取某个范围号码制作(仅供参考)。 \n\n🏷 **命中率** 表示媒体历史平均命中比例，即：历史命中总个数 / (期数*号码个数)\n\n🏷 您可输入 **期号**、**截取位置** 来生成媒体。\n\n🏷 每个媒体均可查看历史命中情况。"
            }
        }

        // Each editor starts at its default range whenever it is shown.
        Loader {
            objectName: "rangeEditors"
            active: root.media.ct === 1 && root.omission.length > 0
            width: parent.width
            sourceComponent: Column {
                spacing: 2
                Repeater {
                    model: root.omission
                    delegate: FltTwoEditInt {
                        id: editor
                        required property string modelData
                        required property int index
                        objectName: "range_" + modelData
                        width: Math.min(360, root.width - 24)
                        rangeWidth: 120
                        node: ({
                                "i": {
                                    "t": modelData
                                },
                                "p": {
                                    "n": 1,
                                    "x": root.omission.length === 1 ? 6 : 3
                                }
                            })
                        Component.onCompleted: {
                            const i = index, n = node.p.n, x = node.p.x;
                            Qt.callLater(() => root.media.changeRange(i, n, x));
                        }
                        onReport: n => root.media.changeRange(editor.index, n.p.n, n.p.x)
                    }
                }
            }
        }
    }

    Label {
        objectName: "poolCount"
        visible: root.pool
        x: 16
        text: "共 " + (root.media.count ?? 0) + " 注"
        font.pixelSize: 15
    }

    Button {
        objectName: "addButton"
        anchors.horizontalCenter: parent.horizontalCenter
        text: "添加"
        highlighted: true
        onClicked: {
            root.media.addQ();
            Helpers.showNotification(root, "添加完毕", 3);
        }
    }
}
