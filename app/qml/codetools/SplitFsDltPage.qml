import QtQuick
import Kelto.App

// "拆分小复式" of the 5+2 game: every 6+3 or 8+3 compound the ticket holds.
SplitFsPage {
    lotto: true
}
