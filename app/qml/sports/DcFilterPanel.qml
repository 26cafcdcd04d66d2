pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The league and handicap filter of the single-match page.
CardBox {
    id: root

    required property SelectCodeDcModel selection

    Item {
        width: root.width
        height: box.implicitHeight + 16
        ColumnLayout {
            id: box
            x: 8
            y: 8
            width: parent.width - 16
            spacing: 6
            Row {
                visible: root.selection.lotType === 1
                spacing: 8
                SelectChip {
                    objectName: "loseChip"
                    text: "让球"
                    selected: root.selection.showLose
                    onClicked: root.selection.onShowLoseChecked()
                }
                SelectChip {
                    objectName: "noLoseChip"
                    text: "非让球"
                    selected: root.selection.showNoLose
                    onClicked: root.selection.onShowNoLoseChecked()
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Label {
                    Layout.fillWidth: true
                    text: "赛事选择"
                    font.pixelSize: 15
                    font.weight: Font.Medium
                }
                Button {
                    flat: true
                    text: "全选"
                    onClicked: root.selection.onClickLeagueAll()
                }
                Button {
                    flat: true
                    text: "反选"
                    onClicked: root.selection.onClickLeagueInverse()
                }
                Button {
                    flat: true
                    text: "仅5大联赛"
                    onClicked: root.selection.onClickLeagueFive()
                }
            }
            Rectangle {
                Layout.fillWidth: true
                height: 0.6
                color: Qt.rgba(0.5, 0.5, 0.5, 0.3)
            }
            CenteredWrap {
                Layout.fillWidth: true
                spacing: 6
                Repeater {
                    model: root.selection.league
                    SelectChip {
                        required property var modelData
                        objectName: "league_" + modelData.name
                        text: modelData.name
                        selected: modelData.checked
                        selectedColor: modelData.color
                        onClicked: root.selection.onChangeLeagueChecked(modelData.name, !modelData.checked)
                    }
                }
            }
        }
    }
}
