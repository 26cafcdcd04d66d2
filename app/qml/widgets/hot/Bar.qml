pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// One ranked number: its ball, a track filled to `value` (a fraction), the count and its unit
// ("次" for how often it was drawn, "期" for an omission).
Item {
    id: root

    required property string text
    required property var count
    required property real value
    property color barColor: "#e53935"
    property color ballColor: barColor
    property real ballSize: 18
    property string unit: "次"

    implicitHeight: ballSize
    implicitWidth: 120

    CodeBall {
        id: ball
        width: root.ballSize
        height: root.ballSize
        ballWidth: root.ballSize
        ballHeight: root.ballSize
        circle: true
        elevation: 3
        fontWeight: 400
        color: root.ballColor
        text: root.text
    }

    Item {
        id: track
        x: ball.width + 1.5
        width: Math.max(0, root.width - x - 1.5 - countLabel.width - unit.width)
        height: root.height

        Rectangle {
            visible: root.value < 1
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            height: 5.1
            radius: 2
            color: Qt.alpha(root.barColor, 0.12)
        }
        Rectangle {
            objectName: "fill"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width * Math.max(0, Math.min(1, root.value))
            height: 5.1
            radius: 2
            color: root.barColor
        }
    }

    Label {
        id: countLabel
        x: track.x + track.width + 1.5
        width: 18
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignRight
        text: root.count
        // Red 900 on the light card, red 100 on the dark one: about 7:1, so that the thin strokes
        // of 9 px digits, never fully inked, still read at 4.5:1 or more as drawn.
        color: Theme.dark ? "#ffcdd2" : "#b71c1c"
        font.pixelSize: 9
    }
    Label {
        id: unit
        objectName: "unit"
        x: countLabel.x + countLabel.width
        anchors.verticalCenter: parent.verticalCenter
        text: root.unit
        font.pixelSize: 9
    }
}
