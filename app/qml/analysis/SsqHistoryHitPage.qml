import QtQuick
import Kelto.App

// "/tools_HistoryHitSsq": the draw comparison of game IdSsq.
LotHistoryHitPage {
    game: Games.IdSsq
}
