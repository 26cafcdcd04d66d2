import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The end drawer that carries a game's chart menu. The menu is built when the drawer first
// starts to open, so the page under it does not pay for it on its first frame; it stays built
// (its scroll kept) and asks for the game's sets each time it is shown again.
Drawer {
    id: root

    required property int game

    objectName: "chartDrawer"
    edge: Qt.RightEdge
    width: Math.min(400, (Window.window ? Window.window.width : 800) * 0.9)
    height: Window.window ? Window.window.height : 600
    Material.theme: Theme.dark ? Material.Dark : Material.Light

    onVisibleChanged: if (visible) menu.active = true

    Loader {
        id: menu

        anchors.fill: parent
        active: false
        sourceComponent: LotChartList {
            objectName: "chartMenuPage"
            game: root.game
            onCloseRequested: root.close()
        }
    }
}
