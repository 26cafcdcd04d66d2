pragma ComponentBehavior: Bound
import QtQuick
import Kelto.App

// The colour of one ball kind of a game, as the settings keep it; a pick stores it.
BallColorPicker {
    id: root

    required property int game
    required property int kind

    color: (Settings.revision, Settings.ballColor(game, kind))
    onPicked: color => Settings.setBallColor(root.game, root.kind, color)
}
