pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtCharts
import Kelto.App

// The hits per back-tested draw of a card: one dot per draw (newest first), straight segments,
// the issues without their first two digits under it, turned by a sixth of a turn; hovering a
// dot shows its draw and hits. The issue labels are drawn here, not by the axis (which cuts each
// to its category's room): whole, at 10 px, placed from the plot area (so again on a resize),
// every step-th draw from the newest on, the step the least that keeps turned labels apart.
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
    margins { left: 0; right: 4; top: 4; bottom: labelRoom + 4 }
    animationOptions: ChartView.SeriesAnimations
    animationDuration: 150

    readonly property var issueLabels: card.trendLabels
    readonly property real labelAngle: 60
    readonly property real labelSin: Math.sin(labelAngle * Math.PI / 180)
    readonly property real labelCos: Math.cos(labelAngle * Math.PI / 180)
    // The height the turned labels take under the plot area.
    readonly property real labelRoom: Math.ceil(labelMetrics.advanceWidth("00000") * labelSin + labelMetrics.height * labelCos)
    // Parallel turned labels are apart when their starts lie this far apart sideways.
    readonly property real labelPitch: (labelMetrics.height + 2) / labelSin
    readonly property real drawPitch: issueLabels.length > 0 ? plotArea.width / issueLabels.length : 0
    readonly property int labelStep: drawPitch > 0 ? Math.max(1, Math.ceil(labelPitch / drawPitch)) : 1
    readonly property var labelled: {
        const out = [];
        if (plotArea.width <= 0)
            return out;
        for (let i = 0; i < issueLabels.length; i += labelStep)
            out.push(i);
        return out;
    }

    Component.onCompleted: {
        axisX.min = -0.5;
        axisX.max = Math.max(0.5, issueLabels.length - 0.5);
        root.card.fillTrend(line);
    }

    FontMetrics {
        id: labelMetrics
        font.pixelSize: 10
    }

    ValueAxis {
        id: axisX
        labelsVisible: false
        gridVisible: false
        lineVisible: false
    }

    Repeater {
        model: root.labelled
        Text {
            required property int modelData
            objectName: "issueLabel"
            // The draw's position under the plot area; the label ends there and runs down-left.
            readonly property real at: root.plotArea.x + (modelData + 0.5) * root.drawPitch
            x: at - width
            y: root.plotArea.y + root.plotArea.height + 4
            width: implicitWidth
            transformOrigin: Item.TopRight
            rotation: -root.labelAngle
            text: root.issueLabels[modelData]
            color: "#9e9e9e"
            font: labelMetrics.font
        }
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
