// Not bound: the ListView instantiates its header from a component, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The body of one file's card of the prize query: sends the card's query when made, then
// shows the error tile, or the switches (sparkline, bars, table), the sparkline of every
// code's level (files of at most 1,000 codes, not for two-zone games), the bar chart of the
// levels reached, the level table (Shift and the wheel scroll it sideways) and, for games that
// are not two-zone, the summary line.
Column {
    id: root

    required property StatsHitModel source
    required property int index
    readonly property alias dataModel: hitData
    readonly property string summaryText: "最小命中: " + hitData.min + "  最大命中: " + hitData.max
                                          + "  平均命中: " + hitData.average.toFixed(3) + "  峰值命中: " + hitData.top

    width: parent ? parent.width : 320
    spacing: 0

    StatsHitDataModel {
        id: hitData
        source: root.source
        index: root.index
    }

    Component.onCompleted: hitData.init()

    Loading {
        objectName: "cardLoading"
        visible: hitData.busy
        anchors.horizontalCenter: parent.horizontalCenter
        size: 21
    }

    ListTileError {
        objectName: "errorTile"
        visible: hitData.error
        message: hitData.errorText
    }

    Column {
        id: body
        objectName: "hitBody"
        visible: hitData.loaded && !hitData.error
        width: parent.width

        Row {
            objectName: "switches"
            anchors.right: parent.right
            HitSwitchButton {
                objectName: "lineSwitch"
                visible: hitData.lineOffered
                iconName: "trend"
                tip: "命中走势"
                chosen: hitData.line
                onClicked: hitData.onLineChanged()
            }
            HitSwitchButton {
                objectName: "barSwitch"
                iconName: "bars"
                tip: "柱状图"
                chosen: hitData.bar
                onClicked: hitData.onBarChanged()
            }
            HitSwitchButton {
                objectName: "tableSwitch"
                iconName: "table"
                tip: "命中表"
                chosen: hitData.table
                onClicked: hitData.onTableChanged()
            }
        }

        Item {
            objectName: "sparklineBox"
            visible: hitData.lineOffered && hitData.line
            x: 8
            width: parent.width - 16
            height: 36
            Sparkline {
                objectName: "sparkline"
                anchors.fill: parent
                visible: hitData.codeCount > 0
                data: hitData.hits
                color: Theme.primary
                lineWidth: 1.5
            }
        }

        Item {
            width: 1
            height: 9
        }

        SimpleBarChart {
            objectName: "barChart"
            visible: hitData.bar
            x: 8
            width: parent.width - 16
            height: 120
            bars: visible ? hitData.bars : []
        }

        Column {
            objectName: "levelTable"
            visible: hitData.table
            width: parent.width

            Rectangle {
                width: parent.width
                height: 1
                color: Qt.rgba(0.5, 0.5, 0.5, 0.3)
            }
            ListView {
                id: levels
                objectName: "levelList"
                width: parent.width
                height: 45
                orientation: ListView.Horizontal
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: hitData.table ? hitData.levels : []
                header: Component {
                    Row {
                        height: levels.height
                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 48
                            Label {
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                text: "命中"
                                font.pixelSize: 12
                            }
                            Label {
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                text: "注数"
                                font.pixelSize: 12
                            }
                        }
                        Rectangle {
                            width: 1
                            height: parent.height
                            color: Qt.rgba(0.5, 0.5, 0.5, 0.3)
                        }
                    }
                }
                delegate: Component {
                    Row {
                        id: cell
                        required property var modelData
                        required property int index
                        objectName: "level" + index
                        height: levels.height
                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.max(44, levelLabel.implicitWidth + 16, countLabel.implicitWidth + 16)
                            Label {
                                id: levelLabel
                                objectName: "levelLabel"
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                text: cell.modelData.label
                                font.pixelSize: 13
                                font.bold: true
                            }
                            Label {
                                id: countLabel
                                objectName: "levelCount"
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                text: cell.modelData.count
                                font.pixelSize: 13
                                color: Theme.accent
                            }
                        }
                        Rectangle {
                            width: 1
                            height: parent.height
                            color: Qt.rgba(0.5, 0.5, 0.5, 0.3)
                        }
                    }
                }
                WheelHandler {
                    acceptedModifiers: Qt.ShiftModifier
                    onWheel: event => {
                        const d = event.angleDelta.y !== 0 ? event.angleDelta.y : event.angleDelta.x;
                        levels.contentX = Math.max(levels.originX, Math.min(levels.originX + levels.contentWidth - levels.width,
                                                                             levels.contentX - d));
                    }
                }
            }
            Rectangle {
                width: parent.width
                height: 1
                color: Qt.rgba(0.5, 0.5, 0.5, 0.3)
            }
        }

        Label {
            objectName: "summary"
            visible: !hitData.twoZone
            width: parent.width
            padding: 8
            wrapMode: Text.Wrap
            textFormat: Text.StyledText
            font.pixelSize: 12
            readonly property string tint: Theme.accent
            text: {
                const n = v => "<font color='" + tint + "'>" + v + "</font>";
                return "最小命中: " + n(hitData.min) + "&nbsp;&nbsp;最大命中: " + n(hitData.max) + "&nbsp;&nbsp;平均命中: "
                    + n(hitData.average.toFixed(3)) + "&nbsp;&nbsp;峰值命中: " + n(hitData.top);
            }
        }
    }
}
