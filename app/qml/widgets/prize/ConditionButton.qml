pragma ComponentBehavior: Bound
import QtQuick
import Kelto.App

// One hit pattern: a row of small balls without numbers, one per colour, left to right.
Row {
    id: root

    property var colors: []

    spacing: 1.2

    Repeater {
        model: root.colors
        CodeBall {
            required property color modelData
            objectName: "patternBall"
            ballWidth: 15
            ballHeight: 15
            elevation: 3
            circle: true
            color: modelData
            borderColor: modelData
            text: ""
        }
    }
}
