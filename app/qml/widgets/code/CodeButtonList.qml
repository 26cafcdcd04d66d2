pragma ComponentBehavior: Bound
import QtQuick
import Kelto.App

// A draw of a number game: the front numbers in the game's colour 0, the back numbers in its
// colour 1; repaints when the settings change.
CircularButtonList {
    id: root

    required property int game

    frontColor: (Settings.revision, Settings.ballColor(game, 0))
    backColor: (Settings.revision, Settings.ballColor(game, 1))
}
