pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The filter of the competitive-football page: which play sections the rows show, and which
// leagues ("全选", "反选", "仅5大联赛", one chip per league in its colour).
CardBox {
    id: root

    required property SelectCodeJcZqModel selection

    readonly property var playTypes: [
        { key: 1, name: "胜平负" },
        { key: 9, name: "让球胜平负" },
        { key: 5, name: "半全场" },
        { key: 3, name: "总进球" },
        { key: 7, name: "比分" }
    ]

    Item {
        width: root.width
        height: box.implicitHeight + 16
        ColumnLayout {
            id: box
            x: 8
            y: 8
            width: parent.width - 16
            spacing: 6
            Flow {
                Layout.fillWidth: true
                spacing: 6
                Repeater {
                    model: root.playTypes
                    SelectChip {
                        required property var modelData
                        readonly property bool shown: root.selection.showTypes[String(modelData.key)] !== false
                        objectName: "type_" + modelData.name
                        text: modelData.name
                        selected: shown
                        onClicked: root.selection.changeShowType(modelData.key, !shown)
                    }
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
                    objectName: "leagueAll"
                    flat: true
                    text: "全选"
                    onClicked: root.selection.onClickLeagueAll()
                }
                Button {
                    objectName: "leagueInverse"
                    flat: true
                    text: "反选"
                    onClicked: root.selection.onClickLeagueInverse()
                }
                Button {
                    objectName: "leagueFive"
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
            Flow {
                Layout.fillWidth: true
                spacing: 6
                Repeater {
                    model: root.selection.league
                    SelectChip {
                        required property var modelData
                        objectName: "league_" + modelData.name
                        text: modelData.name
                        selected: modelData.checked === true
                        selectedColor: modelData.color
                        onClicked: root.selection.onChangeLeagueChecked(modelData.name, !selected)
                    }
                }
            }
        }
    }
}
