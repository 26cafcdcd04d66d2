pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// A calculator key: a white face with a near-black label, an equal share of its row with 1.5
// pixels around it. `keyAction` runs on a press (the calculator page gives none).
Button {
    id: root

    property var keyAction: null
    property color labelColor: "#212121"
    // Keys of the row that this key is as wide as.
    property int span: 1

    Layout.fillWidth: true
    Layout.preferredWidth: span
    Layout.preferredHeight: 52
    Layout.margins: 1.5
    topInset: 0
    bottomInset: 0
    flat: true
    font.pixelSize: 20
    Material.background: "#ffffff"
    contentItem: Label {
        text: root.text
        font: root.font
        color: root.labelColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: 4
        color: root.down ? "#e0e0e0" : (root.hovered ? "#f5f5f5" : "#ffffff")
        border.width: root.visualFocus ? 2 : 1
        border.color: root.visualFocus ? Theme.accent : "#e0e0e0"
    }
    onClicked: if (root.keyAction)
        root.keyAction()
}
