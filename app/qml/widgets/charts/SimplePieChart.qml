pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// A ring of one slice per (label, count) pair with its share as title, left two thirds; a
// scrolling legend right. The slice under the pointer grows from radius 50 to 60 and its
// legend label takes the slice's colour. All counts 0 (or no pairs): "💡 空白".
Item {
    id: root

    // [[label, count], ...] in display order.
    property var chartData: []
    property int touchedIndex: -1
    readonly property real total: (chartData ?? []).reduce((sum, p) => sum + Math.max(0, p[1]), 0)
    readonly property bool empty: total <= 0
    readonly property real outer: 50
    readonly property real grown: 60
    readonly property real hole: 36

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
    // The slice under a point of the pie area; -1 outside every slice.
    function sliceAt(x, y) {
        if (empty)
            return -1;
        const dx = x - pie.width / 2, dy = y - pie.height / 2;
        const r = Math.sqrt(dx * dx + dy * dy);
        if (r < hole || r > grown)
            return -1;
        // Clockwise from 12 o'clock.
        let a = Math.atan2(dx, -dy);
        if (a < 0)
            a += 2 * Math.PI;
        let start = 0;
        for (let i = 0; i < chartData.length; ++i) {
            const end = start + share(i) * 2 * Math.PI;
            if (a >= start && a < end)
                return r <= (i === touchedIndex ? grown : outer) ? i : -1;
            start = end;
        }
        return -1;
    }

    implicitWidth: 360
    implicitHeight: 160
    onChartDataChanged: touchedIndex = -1
    onTouchedIndexChanged: canvas.requestPaint()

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
            Connections {
                target: root
                function onChartDataChanged() { canvas.requestPaint(); }
            }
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
            }
        }

        Repeater {
            model: root.empty ? 0 : root.chartData.length
            Text {
                required property int index
                readonly property real mid: {
                    let before = 0;
                    for (let i = 0; i < index; ++i)
                        before += root.share(i);
                    return (before + root.share(index) / 2) * 2 * Math.PI;
                }
                readonly property real radius: (root.hole + (index === root.touchedIndex ? root.grown : root.outer)) / 2
                objectName: "sliceTitle"
                visible: root.share(index) > 0
                x: pie.width / 2 + Math.sin(mid) * radius - width / 2
                y: pie.height / 2 - Math.cos(mid) * radius - height / 2
                text: root.title(index)
                color: "white"
                font.pixelSize: 9
                font.bold: true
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
                text: String(root.chartData[entry.index][0])
                font.pixelSize: 12
                color: entry.index === root.touchedIndex ? root.sliceColor(entry.index) : (Theme.dark ? "#BDBDBD" : Qt.rgba(80 / 255, 80 / 255, 80 / 255, 1))
            }
        }
    }
}
