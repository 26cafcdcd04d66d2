pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// A drawer line of the row-column charts: a title above single-choice chips.
Column {
    id: root

    required property string title
    required property var labels
    property int selected: -1

    signal select(int index)

    width: parent ? parent.width : 300
    spacing: 2
    topPadding: 6

    Label {
        x: 12
        text: root.title
        font.pixelSize: 14
        font.weight: Font.Medium
    }
    RadioChoiceChipList {
        width: root.width
        labels: root.labels
        selected: root.selected
        onSelect: index => root.select(index)
    }
}
