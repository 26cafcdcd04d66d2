import QtQuick
import Kelto.App

// The code picker's zone panel of game Id15x5.
DltCodeWidget {
    game: Games.Id15x5
}
