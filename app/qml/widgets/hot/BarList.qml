pragma ComponentBehavior: Bound
import QtQuick
import Kelto.App

// A column of ranked bars, each {text, count, value}, 3 apart.
Column {
    id: root

    required property var bars
    property color color: "#e53935"
    property string unit: "次"

    spacing: 3
    topPadding: 3

    Repeater {
        model: root.bars

        Bar {
            required property var modelData
            width: root.width
            text: modelData.text
            count: modelData.count
            value: modelData.value
            barColor: root.color
            unit: root.unit
        }
    }
}
