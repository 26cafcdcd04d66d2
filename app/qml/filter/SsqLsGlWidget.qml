import QtQuick
import Kelto.App

// The 6+1 lotto's past-draw filter: red and blue balls.
DltLsGlWidget {
    zoneNames: ["红球", "蓝球"]
    zoneColors: ["#f44336", "#2196f3"]
}
