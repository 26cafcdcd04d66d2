pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The lucky-number kind of the add form: its radio entry with the help, and under it the
// form's fields while the kind is 0. `fields`: [{label, read() → value, edit(text)}], the
// first being "幸运数字".
Column {
    id: root

    required property int ct
    property var fields: []
    signal changeCt(int ct)

    spacing: 4

    RowLayout {
        spacing: 0
        RadioButton {
            objectName: "kindLucky"
            text: "幸运数字"
            checked: root.ct === 0
            onClicked: root.changeCt(0)
        }
        HelpMarkdownButton {
            markdown: "## 📖幸运数字\n\n🏷 利用 **特定随机算法** 依据 **幸运数字** + **期号** 制作(仅供参考)。 \n\n🏷 **命中率** 表示媒体历史平均命中比例，即：历史命中总个数 / (期数*号码个数)\n\n🏷 您可输入 **期号**、**幸运数字** 来生成媒体。\n\n🏷 每个媒体均可查看历史命中情况。"
        }
    }

    Flow {
        objectName: "seedFields"
        visible: root.ct === 0
        width: parent.width
        spacing: 8

        Repeater {
            model: root.fields
            delegate: Column {
                id: cell
                required property var modelData
                spacing: 0

                Label {
                    text: cell.modelData.label
                    font.pixelSize: 12
                    color: cell.Material.hintTextColor
                }
                NumField {
                    objectName: "field_" + cell.modelData.label
                    label: cell.modelData.label
                    width: cell.modelData.label === "幸运数字" ? 120 : 72
                    horizontalAlignment: TextInput.AlignHCenter
                    Component.onCompleted: text = String(cell.modelData.read())
                    onEdited: t => cell.modelData.edit(t)
                }
            }
        }
    }
}
