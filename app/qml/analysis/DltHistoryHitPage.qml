import QtQuick
import Kelto.App

// "/tools_HistoryHitDlt": the draw comparison of game IdDlt.
LotHistoryHitPage {
    game: Games.IdDlt
}
