pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import Kelto.App

// The sort direction of a column: an arrow (up for ascending) that turns by half a turn in
// 150 ms when `up` changes; a change during a turn runs it back.
Item {
    id: root

    property bool up: true
    property int duration: 150
    // Set once at creation, then moved only by a finished turn: a binding to `up` would jump
    // the arrow half a turn at once before the turn ran.
    property real _offset: 0
    property real _turn: 0
    property bool _lastUp: true
    property bool _ready: false
    readonly property real angle: _offset + _turn

    Component.onCompleted: {
        _offset = up ? 0 : 180;
        _lastUp = up;
        _ready = true;
    }

    implicitWidth: 15
    implicitHeight: 15

    onUpChanged: {
        if (!_ready || up === _lastUp)
            return;
        _lastUp = up;
        if (!turn.running && _turn === 0) {
            turn.from = 0;
            turn.to = 180;
        } else {
            turn.stop();
            turn.from = _turn;
            turn.to = 0;
        }
        turn.start();
    }

    NumberAnimation {
        id: turn
        target: root
        property: "_turn"
        duration: root.duration
        easing.type: Easing.InQuad
        onFinished: {
            if (root._turn === 180) {
                root._offset = (root._offset + 180) % 360;
                root._turn = 0;
            }
        }
    }

    Icon {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -1.5
        name: "arrowUp"
        size: 15
        rotation: root.angle
        opacity: root.visible ? 1 : 0
        color: root.Material.secondaryTextColor
        Behavior on opacity {
            NumberAnimation {
                duration: root.duration
                easing.type: Easing.OutCubic
            }
        }
    }
}
