import QtQuick
import Kelto.App

// The 7-star game's past-draw filter: positions 1-6 and position 7.
DltLsGlWidget {
    zoneColors: ["#3f4888", "#d98000"]
}
