import QtQuick
import Kelto.App

// The 6+1 lotto's number-matching editor: red and blue balls.
DltHmPpWidget {
    zoneNames: ["红球", "蓝球"]
    zoneColors: ["#f44336", "#2196f3"]
}
