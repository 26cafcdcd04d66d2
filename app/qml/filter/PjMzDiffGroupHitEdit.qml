import QtQuick
import QtQuick.Controls
import Kelto.App

// One row of "平均命中 - 对比": the names of group A, " ➖ ", the names of group B, and the
// row's real match and fault ranges, edited in place and reported by edited(ranges).
Column {
    id: root

    // {a, b, r: {e: {n, x}, s: {n, x}}}.
    required property var row
    readonly property var ranges: JSON.parse(JSON.stringify(row.r))

    signal edited(var ranges)

    width: parent ? parent.width : 400
    spacing: 0

    Text {
        objectName: "rowTitle"
        width: root.width
        leftPadding: 12
        topPadding: 6
        wrapMode: Text.Wrap
        color: Theme.dark ? "#ffffff" : "#212121"
        textFormat: Text.StyledText
        font.pixelSize: 15
        text: root.row.a + "<font size=\"2\"> ➖ </font>" + root.row.b
    }
    FltRangeDoubleTwo {
        objectName: "rowRanges"
        width: root.width
        range: root.ranges
        onEdited: root.edited(root.ranges)
    }
}
