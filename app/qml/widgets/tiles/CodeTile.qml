// Not bound: its components are instantiated by Loaders, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// A television tile: the latest draw of one game on a flat card, loaded once when the tile is
// made; a spinner while it has none. Click, Enter, Space or the remote's select key acts.
AbstractButton {
    id: root

    required property int game
    readonly property alias model: tile
    readonly property bool loaded: tile.loaded

    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    implicitHeight: tile.loaded ? panelLoader.implicitHeight + 12 : 84
    padding: 6
    Accessible.name: Utils.gameName(game)

    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    onClicked: Helpers.showNotification(root, "onTap", 3)

    CodeTileModel {
        id: tile
        game: root.game
        Component.onCompleted: load()
    }

    background: Rectangle {
        x: 3
        y: 3
        width: parent.width - 6
        height: parent.height - 6
        radius: 6
        color: Theme.dark ? "#424242" : "#ffffff"
        border.width: root.visualFocus || root.activeFocus ? 2 : 0
        border.color: Theme.accent
    }

    contentItem: Item {
        Loading {
            objectName: "tileSpinner"
            anchors.centerIn: parent
            size: 21
            visible: !tile.loaded
        }

        Loader {
            id: panelLoader
            width: parent.width
            anchors.verticalCenter: parent.verticalCenter
            active: tile.loaded
            sourceComponent: CodePanel {
                objectName: "tilePanel"
                width: panelLoader.width
                game: root.game
                issue: tile.issue
                dateText: tile.dateText
                code: tile.code
                chevron: false
            }
        }
    }
}
