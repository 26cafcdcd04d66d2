import QtQuick
import Kelto.App

// "排列5" number selection: the positional selection page of game IdP5.
QxcCodeSelectPage {
    game: Games.IdP5
}
