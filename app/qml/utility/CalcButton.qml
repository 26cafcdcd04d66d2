pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// A calculator key: a white face with a near-black label (in the dark theme a dark-grey face
// with a light label), an equal share of its row with 1.5 pixels around it. `keyAction` runs on
// a press (the calculator page gives none).
Button {
    id: root

    property var keyAction: null
    property color labelColor: Theme.dark ? "#eeeeee" : "#212121"
    // Keys of the row that this key is as wide as.
    property int span: 1
    readonly property color face: Theme.dark ? "#424242" : "#ffffff"

    Layout.fillWidth: true
    Layout.preferredWidth: span
    Layout.preferredHeight: 52
    Layout.margins: 1.5
    topInset: 0
    bottomInset: 0
    flat: true
    font.pixelSize: 20
    Material.background: face
    contentItem: Label {
        text: root.text
        font: root.font
        color: root.labelColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: 4
        color: root.down ? (Theme.dark ? "#616161" : "#e0e0e0")
                         : root.hovered ? (Theme.dark ? "#4e4e4e" : "#f5f5f5") : root.face
        border.width: root.visualFocus ? 2 : 1
        border.color: root.visualFocus ? Theme.accent : (Theme.dark ? "#303030" : "#e0e0e0")
    }
    onClicked: if (root.keyAction)
        root.keyAction()
}
