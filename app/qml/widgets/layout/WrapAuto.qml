pragma ComponentBehavior: Bound
import QtQuick
import Kelto.App

// Items in equal-width cells that fill the width: all in one line when each cell is then at
// least `minItemWidth` wide, else as many columns as fit at that width. The delegate sets its
// width to `cellWidth`.
Flow {
    id: root

    property alias model: repeater.model
    property alias delegate: repeater.delegate
    property real minItemWidth: 220
    readonly property real cellWidth: Utils.wrapCellWidth(width, repeater.count, minItemWidth)

    width: parent ? parent.width : 360

    Repeater {
        id: repeater
    }
}
