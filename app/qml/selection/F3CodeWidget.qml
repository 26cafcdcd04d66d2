import QtQuick
import Kelto.App

// The code picker's positional panel of game Id3d.
QxcCodeWidget {
    game: Games.Id3d
}
