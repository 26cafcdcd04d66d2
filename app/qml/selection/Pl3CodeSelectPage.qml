import QtQuick
import Kelto.App

// "排列3" number selection: the positional selection page of game IdP3.
QxcCodeSelectPage {
    game: Games.IdP3
}
