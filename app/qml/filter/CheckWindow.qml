import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The single-draw check of an editor's unconfirmed parameters, in a window of its own above
// the editor dialog (a page on the stack would lie under it). Esc or the window's close
// button closes it; it is destroyed once closed.
ApplicationWindow {
    id: root

    property int game
    property string name
    property var tree: null
    readonly property DebugPage page: page

    objectName: "checkWindow"
    width: 900
    height: 720
    title: "单注校验 - " + name
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.accent
    color: Theme.dark ? "#303030" : "#fafafa"
    onClosing: Qt.callLater(root.destroy)

    Shortcut {
        sequence: StandardKey.Cancel
        onActivated: root.close()
    }

    DebugPage {
        id: page
        anchors.fill: parent
        game: root.game
        name: root.name
        tree: root.tree
    }
}
