pragma ComponentBehavior: Bound
import QtQuick
import Kelto.App

// A spinner of dots around a circle, one turn every 1200 ms.
Item {
    id: root

    property color color: Theme.primary
    property real size: 21
    property real phase: 0

    implicitWidth: size
    implicitHeight: size

    NumberAnimation on phase {
        from: 0
        to: 8
        duration: 1200
        loops: Animation.Infinite
        running: root.visible
    }

    Repeater {
        model: 8

        Rectangle {
            required property int index

            readonly property real angle: 2 * Math.PI * index / 8 - Math.PI / 2
            readonly property real orbit: (root.size - width) / 2

            width: Math.max(2, root.size / 5)
            height: width
            radius: width / 2
            color: root.color
            x: root.size / 2 + orbit * Math.cos(angle) - width / 2
            y: root.size / 2 + orbit * Math.sin(angle) - height / 2
            // The dot under the phase is solid; the ones behind it fade out.
            opacity: 1 - ((Math.floor(root.phase) - index + 8) % 8) / 9
        }
    }
}
