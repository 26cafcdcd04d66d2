pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The body of one file's card of the vertical statistics: sends the card's query when made,
// then shows the error tile, or the sparkline of the hit counts in the card's palette colour
// (files of at most 1,000 lines), the list of runs (hit count over run length) and, for each
// hit count from the highest, its tally of run lengths from the shortest.
Column {
    id: root

    required property StatsVerticalModel source
    required property int index
    readonly property alias dataModel: verticalData

    width: parent ? parent.width : 320
    spacing: 0

    StatsVerticalDataModel {
        id: verticalData
        source: root.source
        index: root.index
    }

    Component.onCompleted: verticalData.init()

    // A sideways list of cells with a scrollbar, first the header cell; cellText(i) gives the
    // two texts of cell i. Shift and the wheel scroll it.
    component CellList: ListView {
        id: list
        required property string top
        required property string bottom
        property int itemCount: 0
        property var cellText: i => ["", ""]
        width: parent ? parent.width : 0
        height: 45
        orientation: ListView.Horizontal
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: itemCount
        ScrollBar.horizontal: ScrollBar {
            policy: ScrollBar.AsNeeded
        }
        header: Cell {
            upper: list.top
            lower: list.bottom
            small: true
        }
        delegate: Row {
            id: entry
            required property int index
            readonly property var texts: list.cellText(index)
            objectName: "cell" + index
            height: list.height
            Rectangle {
                width: 1
                height: parent.height - 12
                anchors.verticalCenter: parent.verticalCenter
                color: Qt.rgba(0.5, 0.5, 0.5, 0.3)
            }
            Cell {
                upper: entry.texts[0]
                lower: entry.texts[1]
            }
        }
        WheelHandler {
            acceptedModifiers: Qt.ShiftModifier
            onWheel: event => {
                const d = event.angleDelta.y !== 0 ? event.angleDelta.y : event.angleDelta.x;
                list.contentX = Math.max(list.originX, Math.min(list.originX + list.contentWidth - list.width,
                                                                list.contentX - d));
            }
        }
    }

    component Cell: Column {
        id: cell
        required property string upper
        required property string lower
        property bool small: false
        height: 33
        width: Math.max(40, upperLabel.implicitWidth + 14, lowerLabel.implicitWidth + 14)
        y: 6
        Label {
            id: upperLabel
            objectName: "upper"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: cell.upper
            font.pixelSize: cell.small ? 12 : 13
            font.bold: !cell.small
        }
        Label {
            id: lowerLabel
            objectName: "lower"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: cell.lower
            font.pixelSize: cell.small ? 12 : 13
            color: cell.small ? cell.Material.foreground : Theme.accent
        }
    }

    ListTileError {
        objectName: "errorTile"
        visible: verticalData.error
        message: verticalData.errorText
    }

    Column {
        objectName: "verticalBody"
        visible: !verticalData.error
        width: parent.width

        Column {
            visible: verticalData.lineOffered
            width: parent.width
            Item {
                width: 1
                height: 6
            }
            Item {
                objectName: "sparklineBox"
                x: 8
                width: parent.width - 16
                height: 36
                Sparkline {
                    objectName: "sparkline"
                    anchors.fill: parent
                    visible: verticalData.hitCount > 0
                    data: verticalData.hits
                    color: verticalData.color
                    lineWidth: 1.5
                }
            }
            Rectangle {
                width: parent.width
                height: 1
                color: Qt.rgba(0.5, 0.5, 0.5, 0.3)
            }
        }

        Item {
            width: 1
            height: 12
        }

        CellList {
            objectName: "runList"
            top: "命🀄"
            bottom: "连续"
            itemCount: verticalData.runCount
            cellText: i => [String(verticalData.runValue(i)), String(verticalData.runLength(i))]
        }

        Repeater {
            objectName: "tallies"
            model: verticalData.tallies
            delegate: Column {
                id: tally
                required property var modelData
                required property int index
                objectName: "tally" + index
                width: root.width
                Item {
                    width: 1
                    height: 12
                }
                Label {
                    objectName: "tallyTitle"
                    leftPadding: 8
                    text: "🀄 " + tally.modelData.key
                    font.pixelSize: 14
                    font.bold: true
                }
                Rectangle {
                    width: parent.width
                    height: 1
                    color: Qt.rgba(0.5, 0.5, 0.5, 0.3)
                }
                CellList {
                    objectName: "tallyList"
                    top: "连续"
                    bottom: "组数"
                    itemCount: tally.modelData.lengths.length
                    cellText: i => [tally.modelData.lengths[i].length, String(tally.modelData.lengths[i].count)]
                }
            }
        }
    }
}
