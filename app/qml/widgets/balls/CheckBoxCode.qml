pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// A selectable ball: filled in `color` when selected, white with light text otherwise. A
// click, or Space while it has the focus, reports (value, position, the opposite flag).
AbstractButton {
    id: root

    property string label
    property bool selected: false
    property color color: "#f44336"
    property int value: 0
    property int position: 0
    property bool circle: true
    property real size: 30

    signal toggled(int value, int position, bool selected)

    implicitWidth: size
    implicitHeight: size
    focusPolicy: Qt.StrongFocus
    Accessible.name: label
    Accessible.checkable: true
    Accessible.checked: selected
    onClicked: toggled(value, position, !selected)

    contentItem: CodeBall {
        objectName: "ball"
        text: root.label
        ballWidth: root.size
        ballHeight: root.size
        elevation: 1.5
        circle: root.circle
        borderColor: root.color
        color: root.selected ? root.color : "white"
        textColor: root.selected ? "transparent" : "black"
        fontWeight: root.selected ? 0 : 300
    }

    background: Rectangle {
        visible: root.visualFocus
        anchors.fill: parent
        anchors.margins: -2
        radius: root.circle ? width / 2 : 5
        color: "transparent"
        border.width: 2
        border.color: Theme.accent
    }
}
