import QtQuick
import Kelto.App

// "/tools_HistoryHitQxc": the draw comparison of game IdQxc.
LotHistoryHitPage {
    game: Games.IdQxc
}
