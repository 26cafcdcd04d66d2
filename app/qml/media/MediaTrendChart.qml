pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtCharts
import Kelto.App

// The hits per back-tested draw of a card: one dot per draw (newest first), straight segments,
// the issues without their first two digits under it, turned by a sixth of a turn; hovering a
// dot shows its draw and hits.
ChartView {
    id: root

    required property MediaCardModel card
    property string tip: ""
    property point tipAt: Qt.point(0, 0)

    height: 210
    legend.visible: false
    antialiasing: true
    backgroundColor: "transparent"
    plotAreaColor: "transparent"
    margins { left: 0; right: 4; top: 4; bottom: 0 }
    animationOptions: ChartView.SeriesAnimations
    animationDuration: 150

    Component.onCompleted: {
        const labels = root.card.trendLabels;
        // Room for about one label per 16 pixels; the first (newest) is always labelled.
        const step = Math.max(1, Math.ceil(labels.length * 16 / Math.max(1, root.width)));
        axisX.min = -0.5;
        axisX.max = Math.max(0.5, labels.length - 0.5);
        for (let i = 0; i < labels.length; i += step)
            axisX.append(labels[i], i);
        root.card.fillTrend(line);
    }

    CategoryAxis {
        id: axisX
        labelsPosition: CategoryAxis.AxisLabelsPositionOnValue
        labelsAngle: -60
        labelsColor: "#9e9e9e"
        labelsFont.pixelSize: 9
        gridVisible: false
        lineVisible: false
    }

    ValueAxis {
        id: axisY
        min: 0
        max: Math.max(1, root.card.trendMax)
        tickCount: Math.min(6, Math.max(2, root.card.trendMax + 1))
        labelFormat: "%.1f"
        labelsColor: "#9e9e9e"
        labelsFont.pixelSize: 9
        lineVisible: false
        gridLineColor: Theme.dark ? "#424242" : "#e0e0e0"
    }

    LineSeries {
        id: line
        objectName: "trendLine"
        axisX: axisX
        axisY: axisY
        width: 1
        color: Theme.primary
        pointsVisible: true
        onHovered: (point, state) => {
            if (!state) {
                root.tip = "";
                return;
            }
            root.tip = root.card.trendTip(Math.round(point.x));
            root.tipAt = root.mapToPosition(point, line);
        }
    }

    Rectangle {
        objectName: "trendTip"
        visible: root.tip !== ""
        x: Math.min(root.width - width, Math.max(0, root.tipAt.x - width / 2))
        y: Math.max(0, root.tipAt.y - height - 8)
        width: tipText.implicitWidth + 12
        height: tipText.implicitHeight + 8
        radius: 4
        color: "#607d8b"

        Text {
            id: tipText
            anchors.centerIn: parent
            text: root.tip
            textFormat: Text.StyledText
            color: "white"
            font.pixelSize: 12
        }
    }
}
