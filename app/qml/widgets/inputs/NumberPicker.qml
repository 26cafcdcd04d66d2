pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// A wheel of the integers `from` to `to`, three rows of 50, the value in the middle row;
// `endless` wheels wrap around. Dragging, flicking, the mouse wheel and Up/Down (one row per
// step) turn it; every value that reaches the middle row is reported through picked().
Tumbler {
    id: root

    property int from: 0
    property int to: 9
    property int value: from
    property bool endless: false

    signal picked(int value)

    implicitWidth: 100
    implicitHeight: 150
    visibleItemCount: 3
    wrap: endless
    model: to - from + 1
    focusPolicy: Qt.StrongFocus
    Accessible.name: String(value)

    function _sync() {
        const index = value - from;
        if (index >= 0 && index < count && currentIndex !== index)
            currentIndex = index;
    }

    function step(rows) {
        let index = currentIndex + rows;
        if (endless)
            index = ((index % count) + count) % count;
        else
            index = Math.max(0, Math.min(count - 1, index));
        currentIndex = index;
    }

    Component.onCompleted: _sync()
    onValueChanged: _sync()
    onCountChanged: _sync()
    onCurrentIndexChanged: {
        const v = from + currentIndex;
        if (currentIndex >= 0 && v !== value)
            picked(v);
    }

    // A click or a drag gives the wheel the keyboard.
    MouseArea {
        anchors.fill: parent
        z: 10
        onPressed: mouse => {
            root.forceActiveFocus();
            mouse.accepted = false;
        }
    }

    Keys.onUpPressed: step(-1)
    Keys.onDownPressed: step(1)

    WheelHandler {
        acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
        onWheel: event => {
            root.forceActiveFocus();
            root.step(event.angleDelta.y > 0 ? -1 : 1);
        }
    }

    delegate: Label {
        required property int index
        readonly property bool current: root.from + index === root.value
        text: root.from + index
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: current ? 22 : 15
        color: current ? Theme.accent : root.Material.foreground
        opacity: 1.0 - Math.abs(Tumbler.displacement) / (root.visibleItemCount / 2 + 0.5)
    }

    Rectangle {
        anchors.centerIn: parent
        width: parent.width
        height: 50
        color: "transparent"
        border.width: root.activeFocus ? 1 : 0
        border.color: Theme.accent
        radius: 4
    }
}
