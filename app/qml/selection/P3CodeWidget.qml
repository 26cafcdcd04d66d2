import QtQuick
import Kelto.App

// The code picker's positional panel of game IdP3.
QxcCodeWidget {
    game: Games.IdP3
}
