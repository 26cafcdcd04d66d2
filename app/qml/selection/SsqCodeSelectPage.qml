import QtQuick
import Kelto.App

// "双色球" number selection: the zone selection page of game IdSsq.
ZoneCodeSelectPage {
    game: Games.IdSsq
}
