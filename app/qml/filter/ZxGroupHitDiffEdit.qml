pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelto.App

// One A/B comparison row: per side a drop-down of the hit counts 0 to `positions` ("命中 i"),
// "组内个数" and that side's range; then "A - B 组数差值" and the difference range. The row
// comes from the controller; the changes go out as signals.
Column {
    id: root

    // {key, a: {h, r: {n, x}}, b: {…}, r: {n, x}}.
    required property var row
    property int positions: 3
    readonly property var rangeA: ({ n: root.row.a.r.n, x: root.row.a.r.x })
    readonly property var rangeB: ({ n: root.row.b.r.n, x: root.row.b.r.x })
    readonly property var difference: ({ n: root.row.r.n, x: root.row.r.x })

    signal sideHit(int side, int h)
    signal sideRange(int side, var range)
    signal diffRange(var range)

    spacing: 3

    component Side: RowLayout {
        id: side
        required property int which
        required property var range
        readonly property var value: which === 0 ? root.row.a : root.row.b
        width: 300
        spacing: 3
        Label {
            text: side.which === 0 ? "A:" : "B:"
            font.bold: true
        }
        ComboBox {
            objectName: "hitBox"
            Layout.preferredWidth: 96
            model: {
                const items = [];
                for (let i = 0; i <= root.positions; ++i)
                    items.push("命中 " + i);
                return items;
            }
            currentIndex: side.value.h <= root.positions ? side.value.h : -1
            onActivated: index => root.sideHit(side.which, index)
        }
        Label {
            text: "组内个数"
        }
        FltRange {
            objectName: "sideRange"
            Layout.fillWidth: true
            range: side.range
            onEdited: root.sideRange(side.which, side.range)
        }
    }

    Side {
        objectName: "sideA"
        which: 0
        range: root.rangeA
    }
    Side {
        objectName: "sideB"
        which: 1
        range: root.rangeB
    }
    RowLayout {
        width: 300
        spacing: 3
        Label {
            text: "A - B 组数差值"
        }
        FltRange {
            objectName: "diffRange"
            Layout.fillWidth: true
            range: root.difference
            onEdited: root.diffRange(root.difference)
        }
    }
}
