pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtCharts
import Kelto.App

// The line chart of a LineChartModel: the legend of the drawn functions (a click hides or
// shows a line), one line per function in chartColor(i) (a draw without a value breaks it),
// the three-draw mean and its band when switched on, and the caption. Hovering shows the
// draw's tooltip and a vertical marker; leaving clears them.
Column {
    id: root

    required property LineChartModel model
    // The window's size, for the chart's height.
    property real windowWidth: width
    property real windowHeight: 900
    readonly property alias view: view
    readonly property alias tooltip: tip
    readonly property real chartHeight: model.maximized ? windowHeight
                                                        : 0.72 * Math.min(windowHeight, windowWidth)
    property var range: ({})
    // Raised by every rebuild: the axis labels read the model again.
    property int revision: 0

    // The value label of the left axis: two decimals, ".00" dropped.
    function valueLabel(v) {
        const text = Number(v).toFixed(2);
        return text.endsWith(".00") ? text.slice(0, -3) : text;
    }

    function addLine(key, color, width, style, curved) {
        const out = [];
        const parts = model.partCount(key);
        for (let p = 0; p < parts; ++p) {
            const s = view.createSeries(curved ? ChartView.SeriesTypeSpline : ChartView.SeriesTypeLine,
                                        key + "#" + p, axisX, axisY);
            model.fillPart(s, key, p);
            s.color = color;
            s.width = width;
            s.style = style;
            s.capStyle = Qt.RoundCap;
            out.push(s);
        }
        return out;
    }

    function addArea(upper, lower, color, border) {
        const parts = model.partCount(upper);
        for (let p = 0; p < parts; ++p) {
            const a = view.createSeries(ChartView.SeriesTypeArea, upper + "~" + p, axisX, axisY);
            model.fillPart(a.upperSeries, upper, p);
            if (lower !== "") {
                a.lowerSeries = view.createSeries(ChartView.SeriesTypeLine, lower + "_" + p, axisX, axisY);
                model.fillPart(a.lowerSeries, lower, p);
                a.lowerSeries.visible = false;
            }
            a.color = color;
            a.borderColor = border;
            a.borderWidth = 0;
        }
    }

    function rebuild() {
        view.removeAllSeries();
        ++revision;
        const b = model.bounds();
        range = b;
        if (b.minX === undefined)
            return;
        const items = model.checkedItems;
        const curved = model.isCurved;
        for (let i = 0; i < items.length; ++i) {
            const key = items[i].k;
            if (!model.shown(key))
                continue;
            const c = Utils.chartColor(i);
            if (model.stacked)
                addArea(key, "", Qt.rgba(c.r, c.g, c.b, 130 / 255), c);
            const lines = addLine(key, c, 1, Qt.SolidLine, curved);
            for (const s of lines) {
                s.pointsVisible = model.showPoints;
                s.markerSize = 2.4;
            }
        }
        const orange = Qt.rgba(1, 0.341, 0.133, 1);
        if (model.showM3Area) {
            addArea("m.3.up", "m.3.low", Qt.rgba(orange.r, orange.g, orange.b, 0.06), "transparent");
            const up = Utils.chartColor(1), low = Utils.chartColor(9);
            addLine("m.3.up", Qt.rgba(up.r, up.g, up.b, 0.6), 1, Qt.DashDotLine, curved);
            addLine("m.3.low", Qt.rgba(low.r, low.g, low.b, 0.6), 1, Qt.DashLine, curved);
        }
        if (model.showM3)
            addLine("m.3", Qt.rgba(orange.r, orange.g, orange.b, 0.72), 1, Qt.DotLine, curved);
        axisX.min = b.minX;
        axisX.max = Math.max(b.maxX, b.minX + 1);
        // About five steps of 1, 2 or 5 × 10^k.
        const span = Math.max(1, b.maxY - b.minY);
        const raw = span / 5, p10 = Math.pow(10, Math.floor(Math.log10(raw)));
        const step = [1, 2, 5, 10].map(m => m * p10).find(s => s >= raw);
        const lo = Math.floor(b.minY / step) * step;
        const hi = Math.max(lo + step, Math.ceil(b.maxY / step) * step);
        axisY.min = lo;
        axisY.max = hi;
        axisY.tickCount = Math.round((hi - lo) / step) + 1;
    }

    // A timer of the chart's own rather than Qt.callLater: a chart destroyed meanwhile (a row
    // closed) drops it instead of running it in a dead context.
    function scheduleRebuild() {
        rebuildTimer.restart();
    }
    Timer {
        id: rebuildTimer
        interval: 0
        onTriggered: root.rebuild()
    }

    // The x of the plot for a point index, and back.
    function xOf(index) {
        return view.plotArea.x + (index - axisX.min) / Math.max(1e-9, axisX.max - axisX.min) * view.plotArea.width;
    }
    function yOf(value) {
        return view.plotArea.y + (axisY.max - value) / Math.max(1e-9, axisY.max - axisY.min) * view.plotArea.height;
    }
    function indexAt(px) {
        return model.nearestIndex(axisX.min + (px - view.plotArea.x) / Math.max(1, view.plotArea.width) * (axisX.max - axisX.min));
    }
    // Hover at a point of the chart's view (the tooltip follows it).
    function hover(px, py) {
        if (range.minX === undefined || px < view.plotArea.x - 4 || px > view.plotArea.x + view.plotArea.width + 4) {
            model.updateTouchedValue(-1);
            return;
        }
        tip.pointerX = px;
        tip.pointerY = py;
        model.updateTouchedValue(indexAt(px));
    }

    component IssueLabel: Text {
        property int draw: -1
        readonly property bool touched: visible && draw === root.model.touchedValue

        objectName: "issueLabel"
        text: root.revision >= 0 && root.model.showIssue !== undefined && draw >= 0 ? root.model.axisLabel(draw) : ""
        color: Theme.axisText
        font.pixelSize: 9
        font.bold: touched
        z: touched ? 2 : 1
        rotation: -60
        transformOrigin: Item.TopRight
        x: root.xOf(draw) - width
        y: view.plotArea.y + view.plotArea.height + 4
    }

    spacing: 3

    Connections {
        target: root.model
        function onDataChanged() { root.scheduleRebuild(); }
        function onChoiceChanged() { root.scheduleRebuild(); }
        function onSettingsChanged() { root.scheduleRebuild(); }
    }
    Component.onCompleted: scheduleRebuild()

    CenteredWrap {
        id: legend
        objectName: "lineLegend"
        width: root.width
        spacing: 3
        Repeater {
            model: root.model.checkedItems
            MouseArea {
                id: entry
                required property var modelData
                required property int index
                readonly property bool lineShown: root.model.checkedItems && root.model.shown(modelData.k)
                objectName: "legendEntry"
                implicitWidth: indicator.implicitWidth + 8
                width: implicitWidth
                height: 20
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: root.model.onChangeChartShow(modelData.k)
                ToolTip.visible: containsMouse
                ToolTip.delay: 600
                ToolTip.text: lineShown ? "隐藏折线" : "显示折线"
                ChartIndicator {
                    id: indicator
                    anchors.centerIn: parent
                    color: Utils.chartColor(entry.index)
                    text: entry.modelData.n
                    size: entry.lineShown ? 9 : 6
                    textColor: entry.lineShown ? Theme.axisText : Qt.rgba(0.5, 0.5, 0.5, 184 / 255)
                }
            }
        }
    }

    // The labels, the hover marker, the tooltip and the hover area lie over the chart, not in
    // it: every change to the chart's own children or hover state redraws all its lines.
    Item {
        width: root.width
        height: root.chartHeight

        ChartView {
            id: view
            objectName: "lineView"
            anchors.fill: parent
            legend.visible: false
            antialiasing: true
            backgroundColor: "transparent"
            plotAreaColor: "transparent"
            animationOptions: ChartView.NoAnimation
            margins { left: 36; right: 8; top: 8; bottom: 44 }

            ValueAxis {
                id: axisX
                labelsVisible: false
                gridVisible: false
                lineVisible: false
                tickCount: 2
            }
            ValueAxis {
                id: axisY
                labelsVisible: false
                lineVisible: false
                gridLineColor: Theme.dark ? "#44ffffff" : "#22000000"
                tickCount: 6
            }
        }

        // Left labels.
        Repeater {
            model: root.range.minX === undefined ? 0 : axisY.tickCount
            Text {
                required property int index
                readonly property real value: axisY.min + index * (axisY.max - axisY.min) / (axisY.tickCount - 1)
                objectName: "valueLabel"
                x: view.plotArea.x - width - 4
                y: root.yOf(value) - height / 2
                text: root.valueLabel(value)
                color: Theme.axisText
                font.pixelSize: 9
            }
        }

        // Bottom labels, as many as fit, made once per layout; the hovered draw's label is bold,
        // added by a label of its own when it is not among them.
        Repeater {
            model: {
                if (root.range.minX === undefined)
                    return [];
                const lo = Math.ceil(axisX.min), hi = Math.floor(axisX.max);
                const step = Math.max(1, Math.ceil((hi - lo + 1) * 14 / Math.max(1, view.plotArea.width)));
                const out = [];
                for (let x = lo; x <= hi; x += step)
                    out.push(x);
                return out;
            }
            IssueLabel {
                required property int modelData
                draw: modelData
            }
        }
        IssueLabel {
            id: hoverLabel

            // Whether the hovered draw has no label of the row above.
            function missing() {
                const t = root.model.touchedValue;
                if (t < 0 || root.range.minX === undefined)
                    return false;
                const lo = Math.ceil(axisX.min);
                const step = Math.max(1, Math.ceil((Math.floor(axisX.max) - lo + 1) * 14 / Math.max(1, view.plotArea.width)));
                return t < lo || (t - lo) % step !== 0;
            }

            draw: root.model.touchedValue
            visible: missing()
        }

        // The hover marker and the spots of the lines under it.
        Rectangle {
            objectName: "hoverMarker"
            visible: root.model.touchedValue >= 0
            x: root.xOf(root.model.touchedValue) - width / 2
            y: view.plotArea.y
            width: 1.5
            height: view.plotArea.height
            color: "#2196F3"
        }
        Repeater {
            model: root.model.touchedValue >= 0 ? root.model.checkedItems : []
            Rectangle {
                required property var modelData
                required property int index
                readonly property var value: root.model.valueAt(modelData.k, root.model.touchedValue)
                visible: value !== undefined && root.model.shown(modelData.k)
                x: root.xOf(root.model.touchedValue) - 3
                y: value === undefined ? 0 : root.yOf(value) - 3
                width: 6
                height: 6
                radius: 3
                color: "white"
                border.width: 1.5
                border.color: Utils.chartColor(index)
            }
        }

        Rectangle {
            id: tip
            objectName: "lineTooltip"
            property real pointerX: 0
            property real pointerY: 0
            readonly property string html: root.model.touchedValue >= 0 ? root.model.tooltip(root.model.touchedValue) : ""
            visible: html !== ""
            color: "#E6424242"
            radius: 4
            width: tipText.implicitWidth + 16
            height: tipText.implicitHeight + 12
            x: Math.min(Math.max(0, pointerX + 14), view.width - width)
            y: Math.min(Math.max(0, pointerY - height - 8), view.height - height)
            z: 5
            Text {
                id: tipText
                objectName: "tooltipText"
                anchors.centerIn: parent
                textFormat: Text.RichText
                text: tip.html
                color: "white"
                font.pixelSize: 12
            }
        }

        MouseArea {
            id: hoverArea
            objectName: "hoverArea"
            anchors.fill: view
            hoverEnabled: true
            acceptedButtons: Qt.NoButton
            onPositionChanged: mouse => root.hover(mouse.x, mouse.y)
            onEntered: root.hover(mouseX, mouseY)
            onExited: root.model.updateTouchedValue(-1)
        }
    }

    Label {
        objectName: "lineCaption"
        anchors.horizontalCenter: parent.horizontalCenter
        text: root.model.statsText
    }
}
