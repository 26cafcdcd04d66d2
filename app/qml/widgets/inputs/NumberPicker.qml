pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// A wheel of the integers `from` to `to`, three rows of 50, the value in the middle row;
// `endless` wheels wrap around. Dragging, flicking, the mouse wheel, a click above or below the
// middle and Up/Down (one row per step) turn it; every value that reaches the middle row is
// reported through picked().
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

    // A click or a drag gives the wheel the keyboard; a click on the row above or below the
    // middle steps to it. The mouse wheel steps once per notch (120 units of angleDelta, finer
    // wheels adding up) and is taken here, so that the view below does not turn as well.
    property real _wheelRest: 0

    MouseArea {
        anchors.fill: parent
        z: 10
        onPressed: mouse => {
            root.forceActiveFocus();
            mouse.accepted = false;
        }
        onWheel: wheel => {
            root.forceActiveFocus();
            root._wheelRest += wheel.angleDelta.y;
            const notches = root._wheelRest > 0 ? Math.floor(root._wheelRest / 120)
                                                : Math.ceil(root._wheelRest / 120);
            root._wheelRest -= notches * 120;
            if (notches !== 0)
                root.step(-notches);
            wheel.accepted = true;
        }

        TapHandler {
            onTapped: eventPoint => {
                const y = eventPoint.position.y;
                if (y < root.height / 3)
                    root.step(-1);
                else if (y > root.height * 2 / 3)
                    root.step(1);
            }
        }
    }

    Keys.onUpPressed: step(-1)
    Keys.onDownPressed: step(1)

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
