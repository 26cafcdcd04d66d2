import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// One row of a draw comparison: "命中", the prize level, the hits, " 共", the draws (and the
// tickets of a ticket list) and a chevron. A click (Enter, Space) opens the draws behind it in
// `sheet`, or in `dialog` for 排列5. The named variants (DltHitRowCodeWidget, …) set `game`.
ItemDelegate {
    id: root

    required property int index
    required property var modelData
    // A row of HistoryHitModel.rows.
    readonly property var row: modelData
    property int game: Games.IdDlt
    property HistoryHitModel hits: null
    property HitDetailsSheet sheet: null
    property HitDetailsDialog dialog: null
    // The game whose ball colours the hits take.
    readonly property int colourGame: game
    readonly property bool twoZones: game === Games.IdSsq || game === Games.IdDlt || game === Games.IdQxc || game === Games.IdQlc
    readonly property bool keno: game === Games.IdKl8
    readonly property string primary: Theme.accent
    readonly property string plainText: {
        if (keno)
            return "命中 " + row.front + " 个号码 " + row.count + " 期";
        let t = "命中 ";
        if (row.level !== "")
            t += row.level + " ";
        t += row.hits + " 共";
        if (row.draws > 0)
            t += " " + row.draws + " 期";
        return t + " " + row.count + (row.draws > 0 ? " 注" : " 期");
    }

    function colourOf(kind) {
        return Settings.shownBallColor(colourGame, kind, Theme.dark);
    }
    function span(text, colour) {
        return "<font color=\"" + colour + "\">" + text + "</font>";
    }
    function richText() {
        if (keno)
            return "命中" + span(" " + row.front + " ", primary) + "个号码" + span(" " + row.count + " ", primary) + "期";
        let t = "命中 ";
        if (row.level !== "")
            t += span(row.level, primary) + " ";
        t += twoZones ? span(row.front, colourOf(0)) + "+" + span(row.back, colourOf(1)) : span(row.front, colourOf(0));
        t += " 共";
        if (row.draws > 0)
            t += span(" " + row.draws + " ", primary) + "期";
        return t + span(" " + row.count + " ", primary) + (row.draws > 0 ? "注" : "期");
    }
    function openDetails() {
        if (game === Games.IdP5 && dialog)
            dialog.show(hits, index);
        else if (sheet)
            sheet.show(hits, index);
    }

    objectName: "hitRow"
    width: ListView.view ? ListView.view.width : (parent ? parent.width : implicitWidth)
    focusPolicy: Qt.StrongFocus
    Accessible.name: plainText
    onClicked: openDetails()
    Keys.onReturnPressed: openDetails()
    Keys.onEnterPressed: openDetails()

    contentItem: Item {
        implicitHeight: Math.max(summary.implicitHeight, 24)
        Label {
            id: summary
            objectName: "hitSummary"
            anchors.left: parent.left
            anchors.right: chevron.left
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.StyledText
            text: root.richText()
            font.pixelSize: 14
            elide: Text.ElideRight
        }
        Label {
            id: chevron
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: "›"
            font.pixelSize: 22
            color: root.Material.hintTextColor
        }
    }
}
