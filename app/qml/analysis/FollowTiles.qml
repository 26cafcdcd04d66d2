pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The result step of the keno counter tools: its title with the sort button (count ↓, count
// ↑, number), "💡 空白" while there are no rows, then one bar tile per number, wrapped and
// centred; a click (Enter, Space) on a tile reports its number.
Column {
    id: root

    required property QtObject model
    property int step: 4
    property string title
    readonly property real tileWidth: 150
    readonly property int columns: Math.max(1, Math.floor((width + tiles.spacing) / (tileWidth + tiles.spacing)))

    signal opened(int number)

    spacing: 6

    FollowStepTitle {
        step: root.step
        title: root.title
        Button {
            objectName: "sortButton"
            flat: true
            text: root.model.sortName
            ToolTip.visible: hovered
            ToolTip.delay: 600
            ToolTip.text: "切换排序"
            onClicked: root.model.cycleSort()
        }
    }

    Label {
        objectName: "emptyText"
        visible: root.model.rows.length === 0
        width: parent.width
        topPadding: 12
        bottomPadding: 12
        horizontalAlignment: Text.AlignHCenter
        text: "💡 空白"
        color: root.Material.hintTextColor
    }

    Flow {
        id: tiles
        objectName: "tiles"
        x: Math.max(0, (root.width - width) / 2)
        width: root.columns * root.tileWidth + (root.columns - 1) * spacing
        spacing: 6
        bottomPadding: 12

        Repeater {
            model: root.model.rows
            ItemDelegate {
                id: tile
                required property var modelData
                objectName: "tile"
                width: root.tileWidth
                height: 30
                padding: 4
                focusPolicy: Qt.StrongFocus
                Accessible.name: modelData.c + " " + modelData.n + " 次"
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: root.opened(modelData.number)
                contentItem: Bar {
                    text: tile.modelData.c
                    count: tile.modelData.n
                    value: tile.modelData.value
                    ballSize: 20
                }
            }
        }
    }
}
