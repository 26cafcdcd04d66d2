import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The bottom sheet of a ticket list's "历史测算": a HisCodeHitWidget made anew on every
// show(), so each opening asks once. An error closes the sheet 3 seconds later, when it is
// still open. Esc closes it.
Drawer {
    id: root

    property int game
    property string _codes
    property var _issue: 0
    readonly property var content: loader.item
    // The shown panel's model.
    readonly property HistoryHitModel model: loader.item ? loader.item.model : null

    function show(codes, issue) {
        _codes = codes;
        _issue = issue;
        loader.active = false;
        loader.active = true;
        open();
    }

    objectName: "historySheet"
    edge: Qt.BottomEdge
    // Sized from the window's overlay: a popup has no Window attached property.
    width: Overlay.overlay ? Overlay.overlay.width : 800
    height: (Overlay.overlay ? Overlay.overlay.height : 600) * 0.8
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.accent: Theme.accent
    onClosed: loader.active = false

    Loader {
        id: loader
        anchors.fill: parent
        active: false
        sourceComponent: HisCodeHitWidget {
            game: root.game
            codes: root._codes
            issue: root._issue
            onCloseRequested: {
                if (root.opened)
                    root.close();
            }
        }
    }
}
