import QtQuick
import Kelto.App

// "/tools_AnalysisP5": the number analysis of game IdP5.
CodeAnalysisPage {
    game: Games.IdP5
}
