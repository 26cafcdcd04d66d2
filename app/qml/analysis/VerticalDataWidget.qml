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

        VerticalCellList {
            objectName: "runList"
            headUpper: "命中"
            headLower: "连续"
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
                    text: "中 " + tally.modelData.key
                    font.pixelSize: 14
                    font.bold: true
                }
                Rectangle {
                    width: parent.width
                    height: 1
                    color: Qt.rgba(0.5, 0.5, 0.5, 0.3)
                }
                VerticalCellList {
                    objectName: "tallyList"
                    headUpper: "连续"
                    headLower: "组数"
                    itemCount: tally.modelData.lengths.length
                    cellText: i => [tally.modelData.lengths[i].length, String(tally.modelData.lengths[i].count)]
                }
            }
        }
    }
}
