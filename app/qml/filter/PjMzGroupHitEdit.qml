import QtQuick
import QtQuick.Controls
import Kelto.App

// One row of "平均命中": the names of its files joined by " , ", and its real match and fault
// ranges, edited in place and reported by edited(ranges).
Column {
    id: root

    // {title, r: {e: {n, x}, s: {n, x}}}.
    required property var row
    readonly property var ranges: JSON.parse(JSON.stringify(row.r))

    signal edited(var ranges)

    width: parent ? parent.width : 400
    spacing: 0

    Label {
        objectName: "rowTitle"
        width: root.width
        leftPadding: 12
        topPadding: 6
        text: root.row.title
        font.pixelSize: 15
        wrapMode: Text.Wrap
    }
    FltRangeDoubleTwo {
        objectName: "rowRanges"
        width: root.width
        range: root.ranges
        onEdited: root.edited(root.ranges)
    }
}
