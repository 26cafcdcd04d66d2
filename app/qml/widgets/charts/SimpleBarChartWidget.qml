pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtCharts
import Kelto.App

// SimpleBarChart of the chart screens (codetools has its own SimpleBarChart of {label, count}
// bars): a bar per (label, count) pair, the label under it and the count over it in the
// foreground colour; the bars take the ball colour of `zone` of `game` (blue without a game).
// The value axis reaches 1.5 × the highest count. Above 21 pairs the chart is (pairs / 21) × 600 wide and
// scrolls sideways. Without pairs it shows "💡 空白".
Item {
    id: root

    // [[label, count], ...] in display order.
    property var chartData: []
    // The game and zone whose ball colour the bars take; -1: no game.
    property int game: -1
    property int zone: 0
    readonly property color barColor: game >= 0 ? Settings.shownBallColor(game, zone, Theme.dark) : "#2196F3"
    readonly property int pairCount: chartData ? chartData.length : 0
    readonly property bool scrolls: pairCount > 21
    readonly property real chartWidth: scrolls ? pairCount / 21 * 600 : width
    readonly property alias flick: flick

    // The pairs of a list of counts per number: (index, count) for every count above 0.
    function createIntData(counts) {
        const out = [];
        for (let i = 0; i < (counts ? counts.length : 0); ++i) {
            if (counts[i] > 0)
                out.push([String(i), counts[i]]);
        }
        return out;
    }

    function withIntData(counts) {
        chartData = createIntData(counts);
    }

    implicitWidth: 400
    implicitHeight: 220

    Label {
        objectName: "emptyChart"
        anchors.centerIn: parent
        visible: root.pairCount === 0
        text: "💡 空白"
        color: Material.hintTextColor
    }

    Flickable {
        id: flick
        objectName: "barFlick"
        anchors.fill: parent
        visible: root.pairCount > 0
        contentWidth: root.chartWidth
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        interactive: root.scrolls
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.horizontal: ScrollBar { policy: root.scrolls ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff }

        ChartView {
            id: view
            objectName: "simpleBarView"
            width: root.chartWidth
            height: flick.height
            legend.visible: false
            antialiasing: true
            backgroundColor: "transparent"
            margins { left: 0; right: 0; top: 4; bottom: 0 }
            animationOptions: ChartView.NoAnimation

            BarSeries {
                id: series
                labelsVisible: true
                labelsPosition: AbstractBarSeries.LabelsOutsideEnd
                labelsFormat: "@value"
                axisX: BarCategoryAxis {
                    categories: root.chartData ? root.chartData.map(p => String(p[0])) : []
                    gridVisible: false
                    lineVisible: false
                    labelsColor: Theme.accent
                    labelsFont.pixelSize: 9
                }
                axisY: ValueAxis {
                    min: 0
                    max: Math.max(1, 1.5 * Math.max(0, ...(root.chartData ? root.chartData.map(p => p[1]) : [0])))
                    visible: false
                    gridVisible: false
                }
                BarSet {
                    label: ""
                    color: root.barColor
                    borderColor: root.barColor
                    labelColor: root.Material.foreground
                    values: root.chartData ? root.chartData.map(p => p[1]) : []
                }
            }
        }
    }
}
