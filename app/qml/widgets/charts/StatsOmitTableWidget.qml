pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// The one-row statistics table of an item on the omission trend page: one heading and one
// value per figure, centred; integers in plain decimal, reals with two decimals. Scrolls
// sideways when narrow (Shift and the wheel too).
Flickable {
    id: root

    // The item's figures by their wire keys (OmitRowList's "row").
    property var row: null
    // [heading, key] per column, in order.
    property var columns: [["号码注数", "n"], ["循环周期", "cy"], ["理论次数", "c2"], ["出现次数", "c1"],
        ["出现频率", "r"], ["平均遗漏", "m"], ["最大遗漏", "x"], ["上次遗漏", "p"], ["本次遗漏", "v"],
        ["欲出几率", "pr"], ["回补几率", "c"], ["连出次数", "lc"], ["最大连出", "lcx"]]
    property real columnSpacing: 30

    readonly property var realKeys: ["cy", "c2", "r", "m", "pr", "c"]

    function cellText(key) {
        if (!row || row[key] === undefined)
            return "";
        const v = Number(row[key]);
        return realKeys.indexOf(key) >= 0 ? v.toFixed(2) : String(Math.round(v));
    }

    objectName: "omitStatsTable"
    implicitHeight: grid.implicitHeight + 12
    contentWidth: grid.implicitWidth + 24
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    ScrollBar.horizontal: ScrollBar { policy: ScrollBar.AsNeeded }

    WheelHandler {
        acceptedModifiers: Qt.ShiftModifier
        onWheel: event => {
            const d = event.angleDelta.y !== 0 ? event.angleDelta.y : event.angleDelta.x;
            root.contentX = Math.max(0, Math.min(root.contentWidth - root.width, root.contentX - d));
        }
    }

    Grid {
        id: grid
        x: Math.max(12, (root.width - implicitWidth) / 2)
        y: 6
        rows: 2
        columns: root.columns.length
        columnSpacing: root.columnSpacing
        rowSpacing: 8
        flow: Grid.TopToBottom

        Repeater {
            model: root.columns.length * 2
            Label {
                required property int index
                readonly property bool heading: index % 2 === 0
                readonly property var column: root.columns[Math.floor(index / 2)]
                objectName: heading ? "omitStatsHeading" : "omitStatsCell"
                horizontalAlignment: Text.AlignHCenter
                font.bold: heading
                font.pixelSize: 13
                text: heading ? column[0] : root.cellText(column[1])
            }
        }
    }
}
