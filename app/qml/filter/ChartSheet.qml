import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// "<game> - 走势图": a sheet from the bottom edge of the window at its full height, holding the
// game's chart menu with its title line and close button. Esc closes it.
Drawer {
    id: root

    required property int game

    objectName: "chartSheet"
    edge: Qt.BottomEdge
    modal: true
    focus: true
    width: parent ? parent.width : 800
    height: parent ? parent.height : 600
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.accent

    LotChartList {
        anchors.fill: parent
        game: root.game
        onCloseRequested: root.close()
    }
}
