import QtQuick
import Kelto.App

// The handicap win/draw/lose buttons ("RSP": 胜, 平, 负 with their handicap odds).
OddsButtons {
    kind: "RSP"
    layout: "row"
}
