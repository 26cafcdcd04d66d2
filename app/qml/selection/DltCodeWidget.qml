import QtQuick
import QtQuick.Controls
import Kelto.App

// The zone panel of the code picker (大乐透 by default; 双色球 and 15选5 set `game`): the
// game's pad on a model of its own, started from `text`; changed(text) reports the pick's
// ticket while it holds bets.
Flickable {
    id: root

    property int game: Games.IdDlt
    property string text
    readonly property alias model: selection

    signal changed(string text)

    contentWidth: width
    contentHeight: pad.implicitHeight
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    SelectCodeModel {
        id: selection
        persist: false
        game: root.game
        onMessage: text => Helpers.showNotification(root, text, 3)
        onCodeChanged: text => root.changed(text)
    }

    Component.onCompleted: selection.init(root.text)

    Loader {
        id: pad
        width: root.width
        sourceComponent: root.game === Games.Id15x5 ? oneZone : twoZones
    }
    Component {
        id: twoZones
        DltButton {
            model: selection
        }
    }
    Component {
        id: oneZone
        QlcButton {
            model: selection
        }
    }
}
