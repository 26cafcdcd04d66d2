pragma ComponentBehavior: Bound
import QtQuick
import Kelto.App

// One match result of a pool draw: a 15 × 24 square-cornered ball with 1 pixel right and below.
Item {
    id: root

    required property string text
    required property color color

    implicitWidth: 16
    implicitHeight: 25

    CodeBall {
        objectName: "ball"
        ballWidth: 15
        ballHeight: 24
        elevation: 3
        text: root.text
        color: root.color
    }
}
