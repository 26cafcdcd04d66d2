import QtQuick
import Kelto.App

// "15选5" number selection: the zone selection page of game Id15x5.
ZoneCodeSelectPage {
    game: Games.Id15x5
}
