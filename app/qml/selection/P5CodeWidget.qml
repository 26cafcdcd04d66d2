import QtQuick
import Kelto.App

// The code picker's positional panel of game IdP5.
QxcCodeWidget {
    game: Games.IdP5
}
