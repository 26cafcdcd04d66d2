import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// A selectable chip: filled in `selectedColor` while selected, outlined otherwise.
AbstractButton {
    id: root

    property bool selected: false
    property color selectedColor: Theme.accent
    // White or near black, whichever reads on the fill.
    property color selectedTextColor: Theme.textOn(selectedColor)

    implicitHeight: 30
    implicitWidth: Math.max(44, label.implicitWidth + 20)
    focusPolicy: Qt.StrongFocus
    Accessible.checked: selected

    background: Rectangle {
        radius: height / 2
        color: root.selected ? root.selectedColor : "transparent"
        border.width: root.visualFocus ? 2 : 1
        border.color: root.selected ? root.selectedColor : Qt.rgba(0.5, 0.5, 0.5, 0.5)
        opacity: root.down ? 0.8 : 1
    }
    contentItem: Text {
        id: label
        text: root.text
        font.pixelSize: 13
        color: root.selected ? root.selectedTextColor : root.Material.foreground
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
