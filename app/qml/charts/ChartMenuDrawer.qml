import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The end drawer that carries a game's chart menu. The menu is built when the drawer first
// starts to open, so the page under it does not pay for it on its first frame; it stays built
// (its scroll kept) and asks for the game's sets each time it is shown again. A chart opened
// from the menu goes on top of it: the drawer hides while its page is not shown and comes back,
// sections and scroll unchanged, when the page is shown again.
Drawer {
    id: root

    required property int game
    // The page the drawer was opened on; `_away` while a page pushed over it is current.
    property Item _page: null
    property bool _away: false
    readonly property Item _current: Helpers.host ? Helpers.host.stack.currentItem : null

    on_CurrentChanged: {
        if (visible && _current !== _page) {
            _away = true;
            visible = false;
        } else if (_away && _current === _page) {
            _away = false;
            open();
        }
    }
    onAboutToShow: {
        _page = _current;
        _away = false;
    }

    objectName: "chartDrawer"
    edge: Qt.RightEdge
    width: Math.min(400, (Overlay.overlay ? Overlay.overlay.width : 800) * 0.9)
    height: Overlay.overlay ? Overlay.overlay.height : 600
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
