pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// The one-row statistics table of a function: mean, deviation, minimum, the nine deciles as
// upper bounds and the maximum, two decimals each; scrolls sideways when narrow.
Flickable {
    id: root

    // {"m", "sd", "q": eleven quantiles}.
    property var statistics: null

    readonly property var headings: ["平均值", "标准差", "最小", "10%", "20%", "30%", "40%", "50%",
        "60%", "70%", "80%", "90%", "最大"]

    // The cell texts, in heading order.
    function cells(s) {
        if (!s)
            return [];
        const q = s.q ?? [];
        const f = v => v === undefined ? "" : Number(v).toFixed(2);
        const out = [f(s.m), f(s.sd), f(q[0])];
        for (let i = 1; i <= 9; ++i)
            out.push(q[i] === undefined ? "" : "≤" + f(q[i]));
        out.push(f(q[10]));
        return out;
    }

    readonly property var texts: cells(statistics)

    implicitHeight: grid.implicitHeight + 8
    contentWidth: grid.implicitWidth
    contentHeight: grid.implicitHeight
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    ScrollBar.horizontal: ScrollBar { policy: ScrollBar.AsNeeded }

    Grid {
        id: grid
        rows: 2
        columns: root.headings.length
        columnSpacing: 30
        rowSpacing: 8
        flow: Grid.TopToBottom

        Repeater {
            model: root.headings.length * 2
            Label {
                required property int index
                readonly property bool heading: index % 2 === 0
                objectName: heading ? "statsHeading" : "statsCell"
                horizontalAlignment: Text.AlignHCenter
                font.bold: heading
                font.pixelSize: 13
                text: heading ? root.headings[index / 2] : (root.texts[(index - 1) / 2] ?? "")
            }
        }
    }
}
