pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The bottom of the competitive-football page: the passes the picks allow, the multiple and
// the maximum bonus, then the picked matches and money with the page's actions.
Pane {
    id: root

    required property SelectCodeJcZqModel selection

    signal menuRequested
    signal shareRequested

    padding: 6
    Material.elevation: 6

    ColumnLayout {
        width: parent.width
        spacing: 4

        Flow {
            objectName: "passChips"
            visible: root.selection.passCount >= 1
            Layout.fillWidth: true
            spacing: 6
            Repeater {
                model: root.selection.passes
                SelectChip {
                    required property var modelData
                    objectName: "pass_" + modelData.name
                    text: modelData.name
                    selected: modelData.checked
                    onClicked: root.selection.onChangePass(modelData.name, !modelData.checked)
                }
            }
        }
        Rectangle {
            visible: root.selection.passCount >= 1
            Layout.fillWidth: true
            height: 0.6
            color: Qt.rgba(0.5, 0.5, 0.5, 0.3)
        }
        RowLayout {
            objectName: "multipleLine"
            visible: root.selection.passCount >= 1
            Layout.fillWidth: true
            Label {
                text: "倍数："
                color: Theme.secondaryText
            }
            TouchSpin {
                objectName: "multiple"
                Layout.preferredWidth: 150
                value: root.selection.multiple
                onChanged: v => root.selection.changeMul(v)
                Keys.onUpPressed: root.selection.changeMul(Math.min(999999, root.selection.multiple + 1))
                Keys.onDownPressed: root.selection.changeMul(Math.max(1, root.selection.multiple - 1))
            }
            Item {
                Layout.fillWidth: true
            }
            Text {
                objectName: "bonus"
                textFormat: Text.StyledText
                color: Theme.secondaryText
                text: "奖金 <font color=\"" + Theme.accent + "\">" + root.selection.bonusRange + "</font> 元"
            }
        }
        Rectangle {
            visible: root.selection.passCount >= 1
            Layout.fillWidth: true
            height: 0.6
            color: Qt.rgba(0.5, 0.5, 0.5, 0.3)
        }
        RowLayout {
            Layout.fillWidth: true
            Text {
                objectName: "summary"
                Layout.fillWidth: true
                textFormat: Text.StyledText
                color: Theme.secondaryText
                text: "已选 <font color=\"" + Theme.accent + "\">" + root.selection.matchCount + "</font> 场,金额 <font color=\"" + Theme.accent + "\">" + root.selection.moneyStr + "</font> 元"
            }
            IconToolButton {
                objectName: "menuButton"
                name: "more"
                tip: "更多操作"
                color: Theme.primary
                onClicked: root.menuRequested()
            }
            IconToolButton {
                objectName: "shareButton"
                name: "link"
                tip: "分享"
                color: Theme.primary
                onClicked: root.shareRequested()
            }
        }
    }
}
