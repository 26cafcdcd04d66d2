import QtQuick
import Kelto.App

// "/tools_HistoryHitP5": the draw comparison of game IdP5.
LotHistoryHitPage {
    game: Games.IdP5
}
