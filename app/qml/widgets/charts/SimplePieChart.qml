pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// A ring of one slice per (label, count) pair, left two thirds; a scrolling legend right with
// each label's share. The ring scales with its box; the slice under the pointer grows by a fifth
// (50 → 60) and its legend label takes the slice's colour. A share is written inside its slice
// when it fits there, else beside the ring with a leader line; beside labels never overlap (where
// a side has no room for all, its smallest shares are left to the legend). All counts 0 (or no
// pairs): "💡 空白".
Item {
    id: root

    // [[label, count], ...] in display order.
    property var chartData: []
    property int touchedIndex: -1
    readonly property real total: (chartData ?? []).reduce((sum, p) => sum + Math.max(0, p[1]), 0)
    readonly property bool empty: total <= 0
    // The gap between the ring and a label beside it.
    readonly property real labelGap: 14
    readonly property real widestTitle: labelMetrics.advanceWidth("100.00%")
    // The grown slice's radius: the box's half height, less the room of the labels beside it.
    readonly property real grown: Math.max(12, Math.min(pie.height / 2 - 4, pie.width / 2 - labelGap - widestTitle))
    readonly property real outer: grown * 50 / 60
    readonly property real hole: outer * 36 / 50
    // One entry per pair: {index, text, x, y, w, h, inside, shown, line: [[x, y], ...]}.
    readonly property var labels: placeLabels(chartData, pie.width, pie.height, grown)

    // The colour of pair i: the fixed list at position (i + 1) mod 31.
    function colorIndex(i) {
        return (i + 1) % 31;
    }
    function sliceColor(i) {
        return Utils.randomColor(colorIndex(i));
    }
    function share(i) {
        return empty ? 0 : Math.max(0, chartData[i][1]) / total;
    }
    function title(i) {
        return (share(i) * 100).toFixed(2) + "%";
    }
    // The start and end angle of slice i, clockwise from 12 o'clock.
    function sliceRange(i) {
        let start = 0;
        for (let k = 0; k < i; ++k)
            start += share(k) * 2 * Math.PI;
        return [start, start + share(i) * 2 * Math.PI];
    }
    // The angle of a point seen from the centre, clockwise from 12 o'clock, in [0, 2π).
    function angleOf(dx, dy) {
        const a = Math.atan2(dx, -dy);
        return a < 0 ? a + 2 * Math.PI : a;
    }
    // True when the box (x, y, w, h) lies inside the ring part of the slice from a0 to a1:
    // its corners and edge middles, around the centre (cx, cy).
    function boxInSlice(x, y, w, h, cx, cy, a0, a1) {
        for (const fx of [0, 0.5, 1]) {
            for (const fy of [0, 0.5, 1]) {
                const dx = x + fx * w - cx, dy = y + fy * h - cy;
                const r = Math.sqrt(dx * dx + dy * dy);
                const a = angleOf(dx, dy);
                if (r < hole + 1 || r > outer - 1 || a < a0 || a > a1)
                    return false;
            }
        }
        return true;
    }
    // Spreads the boxes of one side down the box's height without overlaps, each as near its
    // wanted y as it can be; where they cannot all fit, the smallest shares are not shown.
    function spread(side, height) {
        if (side.length === 0)
            return;
        const h = side[0].h, step = h + 2;
        const room = Math.max(1, Math.floor((height + 2) / step));
        if (side.length > room) {
            const kept = side.slice().sort((p, q) => share(q.index) - share(p.index)).slice(0, room);
            for (const l of side)
                l.shown = kept.indexOf(l) >= 0;
        }
        const shown = side.filter(l => l.shown).sort((p, q) => p.want - q.want);
        // Down from the top edge, then up from the bottom edge; `room` makes both fit.
        let y = -step;
        for (const l of shown) {
            l.y = Math.max(l.want, y + step);
            y = l.y;
        }
        let limit = height - h;
        for (let k = shown.length - 1; k >= 0; --k) {
            shown[k].y = Math.min(shown[k].y, limit);
            limit = shown[k].y - step;
        }
    }
    function placeLabels(data, width, height, ringOuter) {
        const out = [];
        if (empty || width <= 0 || height <= 0)
            return out;
        const cx = width / 2, cy = height / 2;
        const h = Math.ceil(labelMetrics.height) + 1;
        const left = [], right = [];
        for (let i = 0; i < data.length; ++i) {
            if (share(i) <= 0)
                continue;
            const text = title(i);
            const w = Math.ceil(labelMetrics.advanceWidth(text)) + 2;
            const range = sliceRange(i);
            const mid = (range[0] + range[1]) / 2;
            const r = (hole + outer) / 2;
            const l = { index: i, text: text, w: w, h: h, shown: true, inside: true, line: [] };
            l.x = cx + Math.sin(mid) * r - w / 2;
            l.y = cy - Math.cos(mid) * r - h / 2;
            if (!boxInSlice(l.x, l.y, w, h, cx, cy, range[0], range[1])) {
                l.inside = false;
                const toRight = Math.sin(mid) >= 0;
                l.anchor = [cx + Math.sin(mid) * outer, cy - Math.cos(mid) * outer];
                l.elbow = [cx + Math.sin(mid) * (ringOuter + 6), cy - Math.cos(mid) * (ringOuter + 6)];
                l.x = toRight ? cx + ringOuter + labelGap : cx - ringOuter - labelGap - w;
                l.want = l.elbow[1] - h / 2;
                (toRight ? right : left).push(l);
            }
            out.push(l);
        }
        spread(left, height);
        spread(right, height);
        for (const l of out) {
            if (l.inside || !l.shown)
                continue;
            const end = [l.x < cx ? l.x + l.w + 2 : l.x - 2, l.y + l.h / 2];
            l.line = [l.anchor, l.elbow, end];
        }
        return out;
    }
    // The slice under a point of the pie area; -1 outside every slice.
    function sliceAt(x, y) {
        if (empty)
            return -1;
        const dx = x - pie.width / 2, dy = y - pie.height / 2;
        const r = Math.sqrt(dx * dx + dy * dy);
        if (r < hole || r > grown)
            return -1;
        const a = angleOf(dx, dy);
        for (let i = 0; i < chartData.length; ++i) {
            const range = sliceRange(i);
            if (a >= range[0] && a < range[1])
                return r <= (i === touchedIndex ? grown : outer) ? i : -1;
        }
        return -1;
    }

    implicitWidth: 360
    implicitHeight: 160
    onChartDataChanged: touchedIndex = -1
    onTouchedIndexChanged: canvas.requestPaint()
    onLabelsChanged: canvas.requestPaint()

    FontMetrics {
        id: labelMetrics
        font.pixelSize: 10
        font.bold: true
    }

    Label {
        objectName: "emptyChart"
        anchors.centerIn: parent
        visible: root.empty
        text: "💡 空白"
        color: Material.hintTextColor
    }

    Item {
        id: pie
        objectName: "pie"
        visible: !root.empty
        width: root.width * 2 / 3
        height: root.height

        Canvas {
            id: canvas
            anchors.fill: parent
            onWidthChanged: requestPaint()
            onHeightChanged: requestPaint()
            onPaint: {
                const ctx = getContext("2d");
                ctx.reset();
                if (root.empty)
                    return;
                const cx = width / 2, cy = height / 2;
                let start = -Math.PI / 2;
                for (let i = 0; i < root.chartData.length; ++i) {
                    const sweep = root.share(i) * 2 * Math.PI;
                    if (sweep <= 0)
                        continue;
                    const r = i === root.touchedIndex ? root.grown : root.outer;
                    ctx.beginPath();
                    ctx.arc(cx, cy, r, start, start + sweep, false);
                    ctx.arc(cx, cy, root.hole, start + sweep, start, true);
                    ctx.closePath();
                    ctx.fillStyle = root.sliceColor(i);
                    ctx.fill();
                    start += sweep;
                }
                ctx.lineWidth = 1;
                for (const l of root.labels) {
                    if (l.line.length === 0)
                        continue;
                    ctx.strokeStyle = root.sliceColor(l.index);
                    ctx.beginPath();
                    ctx.moveTo(l.line[0][0], l.line[0][1]);
                    for (let k = 1; k < l.line.length; ++k)
                        ctx.lineTo(l.line[k][0], l.line[k][1]);
                    ctx.stroke();
                }
            }
        }

        Repeater {
            model: root.labels
            Text {
                required property var modelData
                readonly property int index: modelData.index
                readonly property bool inside: modelData.inside
                // The leader line's points, from the slice's edge to the label ([] inside).
                readonly property var line: modelData.line
                objectName: "sliceTitle"
                visible: modelData.shown
                x: modelData.x
                y: modelData.y
                width: modelData.w
                height: modelData.h
                text: modelData.text
                color: inside ? "white" : root.Material.foreground
                font: labelMetrics.font
            }
        }

        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            onPositionChanged: mouse => root.touchedIndex = root.sliceAt(mouse.x, mouse.y)
            onEntered: root.touchedIndex = root.sliceAt(mouseX, mouseY)
            onPressed: mouse => root.touchedIndex = root.sliceAt(mouse.x, mouse.y)
            onExited: root.touchedIndex = -1
        }
    }

    ListView {
        objectName: "pieLegend"
        visible: !root.empty
        x: pie.width
        width: root.width - pie.width
        height: root.height
        clip: true
        spacing: 2
        model: root.empty ? 0 : root.chartData.length
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        delegate: Row {
            id: entry
            required property int index
            objectName: "legendEntry"
            spacing: 3
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 15
                height: 15
                color: root.sliceColor(entry.index)
            }
            Text {
                objectName: "legendLabel"
                anchors.verticalCenter: parent.verticalCenter
                text: String(root.chartData[entry.index][0]) + "  " + root.title(entry.index)
                font.pixelSize: 12
                color: entry.index === root.touchedIndex ? root.sliceColor(entry.index) : (Theme.dark ? "#BDBDBD" : Qt.rgba(80 / 255, 80 / 255, 80 / 255, 1))
            }
        }
    }
}
