import QtQuick
import Kelto.App

// "/tools_AnalysisSsq": the number analysis of game IdSsq.
CodeAnalysisPage {
    game: Games.IdSsq
}
