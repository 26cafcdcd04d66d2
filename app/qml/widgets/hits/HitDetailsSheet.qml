import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The bottom sheet of one comparison row: the header "命中 n 个前区 m 个后区" (双色球: 红球 and
// 蓝球; keno: "命中 n 个号码") with a close button, then the draws behind the row. Esc closes it.
Drawer {
    id: root

    property HistoryHitModel hits: null
    property int row: -1
    readonly property int game: hits ? hits.game : 0
    readonly property var entry: hits && row >= 0 && row < hits.rows.length ? hits.rows[row] : null
    readonly property alias list: list

    function show(model, index) {
        hits = model;
        row = index;
        list.matches = model.matches(index);
        list.currentIndex = 0;
        open();
    }
    function span(text, kind) {
        return "<font color=\"" + Settings.shownBallColor(game, kind, Theme.dark) + "\">" + text + "</font>";
    }
    function header() {
        if (!entry)
            return "";
        if (game === Games.IdKl8)
            return "命中 " + entry.front + " 个号码";
        const front = game === Games.IdSsq ? "个红球" : "个前区";
        const back = game === Games.IdSsq ? "个蓝球" : "个后区";
        return "命中" + span(" " + entry.front + " ", 0) + front + span(" " + entry.back + " ", 1) + back;
    }

    objectName: "hitDetails"
    edge: Qt.BottomEdge
    width: Overlay.overlay ? Overlay.overlay.width : 800
    height: Math.min((Overlay.overlay ? Overlay.overlay.height : 600) * 0.7, 84 + list.count * 48)
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.accent: Theme.accent
    onOpened: list.forceActiveFocus()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Label {
                objectName: "detailsHeader"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                textFormat: Text.StyledText
                text: root.header()
                font.pixelSize: 16
                font.weight: Font.Medium
                elide: Text.ElideRight
            }
            IconToolButton {
                Layout.rightMargin: 6
                name: "close"
                tip: "关闭 (Esc)"
                color: root.Material.foreground
                onClicked: root.close()
            }
        }

        HitMatchList {
            id: list
            Layout.fillWidth: true
            Layout.fillHeight: true
            game: root.game
            terms: root.hits && root.game === Games.IdKl8 ? root.hits.ticket.split(" ") : []
        }
    }
}
