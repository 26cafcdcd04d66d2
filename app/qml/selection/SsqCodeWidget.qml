import QtQuick
import Kelto.App

// The code picker's zone panel of game IdSsq.
DltCodeWidget {
    game: Games.IdSsq
}
