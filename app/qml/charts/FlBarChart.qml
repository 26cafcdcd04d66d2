pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtCharts
import Kelto.App

// The bar chart of a BarChartModel: the legend of the counted functions, one group of bars per
// value (in first-occurrence order), one bar per function in chartColor(i) with its count
// above it, the value axis up to 1.2 × the highest count, and the caption. Without bars:
// "💡 空白".
Column {
    id: root

    required property BarChartModel model
    property real windowWidth: width
    property real windowHeight: 900
    readonly property alias view: view
    readonly property var bars: {
        model.statsText;
        model.checkedItems;
        return model.bars();
    }
    readonly property var labels: bars.labels ?? []
    readonly property var sets: bars.sets ?? []
    readonly property real axisTop: bars.top ?? 0
    readonly property real chartHeight: model.maximized ? windowHeight
                                                        : 0.72 * Math.min(windowHeight, windowWidth)

    function rebuild() {
        series.clear();
        for (let i = 0; i < sets.length; ++i) {
            const set = series.append(sets[i].n, sets[i].values);
            set.color = Utils.chartColor(i);
            set.borderColor = Utils.chartColor(i);
            set.labelColor = Theme.dark ? Qt.rgba(1, 1, 1, 0.6) : Qt.rgba(0, 0, 0, 0.38);
        }
    }

    spacing: 3
    onBarsChanged: Qt.callLater(rebuild)
    Component.onCompleted: Qt.callLater(rebuild)

    CenteredWrap {
        objectName: "barLegend"
        width: root.width
        spacing: 3
        Repeater {
            model: root.sets
            ChartIndicator {
                required property var modelData
                required property int index
                objectName: "legendEntry"
                color: Utils.chartColor(index)
                text: modelData.n
                size: 9
            }
        }
    }

    Item {
        width: root.width
        height: root.chartHeight

        Label {
            objectName: "emptyChart"
            anchors.centerIn: parent
            visible: root.labels.length === 0
            text: "💡 空白"
            color: Material.hintTextColor
        }

        ChartView {
            id: view
            objectName: "barView"
            anchors.fill: parent
            visible: root.labels.length > 0
            legend.visible: false
            antialiasing: true
            backgroundColor: "transparent"
            plotAreaColor: "transparent"
            animationOptions: ChartView.NoAnimation
            margins { left: 4; right: 4; top: 8; bottom: 4 }

            BarSeries {
                id: series
                labelsVisible: true
                labelsPosition: AbstractBarSeries.LabelsOutsideEnd
                labelsFormat: "@value"
                axisX: BarCategoryAxis {
                    id: axisX
                    categories: root.labels
                    gridVisible: false
                    lineVisible: false
                    labelsColor: Theme.axisText
                    labelsFont.pixelSize: 10
                }
                axisY: ValueAxis {
                    id: axisY
                    min: 0
                    max: Math.max(1, root.axisTop)
                    visible: false
                    gridVisible: false
                }
            }
        }
    }

    Label {
        objectName: "barCaption"
        anchors.horizontalCenter: parent.horizontalCenter
        text: root.model.statsText
    }
}
