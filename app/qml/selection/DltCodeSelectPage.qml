import QtQuick
import Kelto.App

// "大乐透" number selection: the zone selection page of game IdDlt.
ZoneCodeSelectPage {
    game: Games.IdDlt
}
