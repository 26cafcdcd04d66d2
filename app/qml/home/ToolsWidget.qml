pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The tools menu of a game (ToolsMenuModel): tiles of 69 pixels in centred rows, folded to
// three rows with "更多" / "隐藏" when longer (the state lives as long as the menu). A tile opens
// its page; "走势图表" asks for the chart-menu drawer.
CardBox {
    id: root

    required property int game
    property bool expanded: false
    readonly property alias menu: menu

    signal chartMenuRequested

    topPadding: 6
    bottomPadding: 6

    ToolsMenuModel {
        id: menu
        game: root.game
        width: root.availableWidth
        expanded: root.expanded
    }

    function open(tile) {
        // The ads of the mobile builds would come first on the tiles marked adFirst.
        if (tile.drawer)
            root.chartMenuRequested();
        else
            Router.push(tile.route, tile.argument);
    }

    function iconColor(kind) {
        if (kind === "blueGrey")
            return Theme.dark ? "#90a4ae" : "#607d8b";
        if (kind === "green")
            return "#43a047";
        return Theme.accent;
    }

    // The tiles in rows of `menu.rowTiles`, each row centred.
    component Block: Column {
        id: block
        property var tiles: []

        width: parent ? parent.width : 0

        Repeater {
            model: Math.ceil(block.tiles.length / menu.rowTiles)

            Row {
                id: row
                required property int index

                anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined

                Repeater {
                    model: block.tiles.slice(row.index * menu.rowTiles, (row.index + 1) * menu.rowTiles)

                    ToolTile {
                        required property var modelData
                        readonly property bool isToggle: modelData.toggle === true

                        objectName: isToggle ? "toolsToggle" : "tool_" + modelData.label
                        iconName: isToggle ? (root.expanded ? "expandLess" : "expandMore") : modelData.icon
                        iconColor: isToggle ? (root.expanded ? Theme.primary : "#9e9e9e") : root.iconColor(modelData.color)
                        label: isToggle ? (root.expanded ? "隐藏" : "更多") : modelData.label
                        labelColor: isToggle && root.expanded ? Theme.primary : Material.foreground
                        tooltip: isToggle ? "" : modelData.tooltip
                        onClicked: {
                            if (isToggle)
                                root.expanded = !root.expanded;
                            else
                                root.open(modelData);
                        }
                    }
                }
            }
        }
    }

    Block {
        objectName: "toolsHead"
        tiles: menu.folded ? menu.head.concat([{ toggle: true }]) : menu.head
    }

    Item {
        width: parent.width
        height: 9
        visible: root.expanded && menu.folded

        Rectangle {
            objectName: "toolsDivider"
            x: 9
            width: parent.width - 18
            anchors.verticalCenter: parent.verticalCenter
            height: 1
            color: Theme.dark ? Qt.rgba(1, 1, 1, 0.12) : Qt.rgba(0, 0, 0, 0.12)
        }
    }

    // Its tiles are made when the menu unfolds, not with the page.
    Block {
        objectName: "toolsTail"
        visible: root.expanded && menu.folded
        tiles: visible ? menu.tail : []
    }
}
