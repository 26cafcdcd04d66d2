pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The end drawer of a selection page: the game's chart menu. Esc closes it.
Drawer {
    id: root

    required property int game

    objectName: "chartDrawer"
    edge: Qt.RightEdge
    width: Math.min(400, (Window.window ? Window.window.width : 800) * 0.9)
    height: Window.window ? Window.window.height : 600
    Material.theme: Theme.dark ? Material.Dark : Material.Light

    KeltoDrawerHeader {
        title: Utils.gameName(root.game) + " 走势图"
    }
}
