import QtQuick
import Kelto.App

// "/tools_AnalysisKl8": the number analysis of game IdKl8.
CodeAnalysisPage {
    game: Games.IdKl8
}
