pragma ComponentBehavior: Bound
import QtQuick
import Kelto.App

// A football-pool draw, one square ball per match result, centred and wrapping.
Item {
    id: root

    required property string drawText
    required property int game
    property real availableWidth: parent && parent.width > 0 ? parent.width : 660
    // 足彩14场 and 任9 take 胜负彩's colour.
    readonly property int colorGame: game === Games.IdZc14 || game === Games.IdRx9 ? Games.IdZc : game
    readonly property var numbers: Codes.fromString(drawText).front
    readonly property color color: (Settings.revision, Settings.ballColor(colorGame, 0))

    implicitWidth: Math.min(availableWidth, numbers.length * 16)
    implicitHeight: flow.implicitHeight
    width: implicitWidth

    Flow {
        id: flow
        width: root.width

        Repeater {
            model: root.numbers

            RectangleButton {
                required property string modelData
                text: modelData
                color: root.color
            }
        }
    }
}
