import QtQuick
import Kelto.App

// "/tools_AnalysisQlc": the number analysis of game IdQlc.
CodeAnalysisPage {
    game: Games.IdQlc
}
