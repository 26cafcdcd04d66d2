// Not bound: its components are instantiated by Loaders, which Qt 6.4 refuses for bound ones.
import QtQuick
import Kelto.App

// The numbers of a draw as round balls (30 × 30, 3 pixels apart): the front numbers in the
// front colour, then the back numbers in the back colour. A 20-number draw in at most 660
// pixels lies in two groups of ten balls of min(W / 11 − 3, 30), W the available width.
Item {
    id: root

    // {front: [...], back: [...]} as Codes.fromString gives it.
    required property var code
    property color frontColor: "#f44336"
    property color backColor: "#2196f3"
    // W: the parent's width, the window's when the parent does not bound it.
    property real availableWidth: parent && parent.width > 0 ? parent.width
                                  : (Window.window ? Window.window.width : 660)

    readonly property var front: code ? code.front : []
    readonly property var back: code ? code.back : []
    readonly property bool twoGroups: front.length === 20 && availableWidth <= 660
    readonly property real ballSize: twoGroups ? Math.min(availableWidth / 11 - 3, 30) : 30
    readonly property int groups: twoGroups ? 2 : 1
    readonly property var items: {
        const out = [];
        for (const n of front)
            out.push({ text: n, front: true });
        for (const n of back)
            out.push({ text: n, front: false });
        return out;
    }

    implicitWidth: loader.item ? loader.item.implicitWidth : 0
    implicitHeight: loader.item ? loader.item.implicitHeight : 0
    width: implicitWidth
    height: implicitHeight

    component Balls: Flow {
        id: flow

        property var entries: []

        spacing: 3
        width: Math.min(root.availableWidth, entries.length * (root.ballSize + 3) - 3)

        // By count, so that a new draw of as many numbers keeps the balls and only changes
        // their texts (reused list rows do not rebuild them).
        Repeater {
            model: flow.entries.length

            CodeBall {
                required property int index
                readonly property var entry: flow.entries[index] ?? { text: "", front: true }
                objectName: "ball"
                circle: true
                elevation: 3
                ballWidth: root.ballSize
                ballHeight: root.ballSize
                text: entry.text
                color: entry.front ? root.frontColor : root.backColor
            }
        }
    }

    Loader {
        id: loader
        sourceComponent: root.twoGroups ? twoRows : oneGroup
    }

    Component {
        id: oneGroup
        Balls {
            entries: root.items
        }
    }

    Component {
        id: twoRows
        Column {
            spacing: 3
            Balls {
                entries: root.items.slice(0, 10)
            }
            Balls {
                entries: root.items.slice(10)
            }
        }
    }
}
