pragma ComponentBehavior: Bound
import QtQuick

// Three dots bouncing in turn: the waiting sign of markdown that is being loaded.
Row {
    id: root

    property color color: "#f44336"
    property real size: 50
    property real phase: 0

    spacing: size / 10

    NumberAnimation on phase {
        from: 0
        to: 1
        duration: 1400
        loops: Animation.Infinite
        running: root.visible
    }

    Repeater {
        model: 3

        Rectangle {
            required property int index

            readonly property real t: (root.phase + 1 - index / 3) % 1
            width: root.size / 4
            height: width
            radius: width / 2
            color: root.color
            scale: 0.4 + 0.6 * Math.abs(Math.sin(Math.PI * t))
        }
    }
}
