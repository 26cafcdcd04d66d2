import QtQuick
import Kelto.App

// "/tools_AnalysisDlt": the number analysis of game IdDlt.
CodeAnalysisPage {
    game: Games.IdDlt
}
