import QtQuick
import QtQuick.Controls
import Kelto.App

// Clear, invert and select-all of a selection; the owner does the work.
Row {
    id: root

    signal clear
    signal invert
    signal selectAll

    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    spacing: 6

    Button {
        objectName: "clearButton"
        flat: true
        text: "清空"
        onClicked: root.clear()
    }
    Button {
        objectName: "invertButton"
        flat: true
        text: "反选"
        onClicked: root.invert()
    }
    Button {
        objectName: "selectAllButton"
        flat: true
        text: "全选"
        onClicked: root.selectAll()
    }
}
