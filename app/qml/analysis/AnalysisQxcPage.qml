import QtQuick
import Kelto.App

// "/tools_AnalysisQxc": the number analysis of game IdQxc.
CodeAnalysisPage {
    game: Games.IdQxc
}
