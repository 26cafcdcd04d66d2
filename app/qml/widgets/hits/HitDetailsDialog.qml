import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The dialog of one 排列5 comparison row: the title "命中 n 个号", the draws behind the row
// and a close button. Esc closes it.
Dialog {
    id: root

    property HistoryHitModel hits: null
    property int row: -1
    readonly property var entry: hits && row >= 0 && row < hits.rows.length ? hits.rows[row] : null
    readonly property alias list: list

    function show(model, index) {
        hits = model;
        row = index;
        list.matches = model.matches(index);
        list.currentIndex = 0;
        open();
    }

    objectName: "hitDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(420, (parent ? parent.width : 480) - 48)
    modal: true
    focus: true
    title: entry ? "命中 " + entry.front + " 个号" : ""
    standardButtons: Dialog.Close
    onOpened: list.forceActiveFocus()

    contentItem: HitMatchList {
        id: list
        implicitHeight: Math.min(root.width / 0.6, (root.parent ? root.parent.height : 600) * 0.6)
        game: Games.IdP5
    }
}
