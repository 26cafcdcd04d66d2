import QtQuick
import Kelto.App

// "福彩3D" number selection: the positional selection page of game Id3d.
QxcCodeSelectPage {
    game: Games.Id3d
}
