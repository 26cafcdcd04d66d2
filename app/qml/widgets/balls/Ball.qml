import QtQuick
import Kelto.App

// A number on a circle of `diameter`; the text half the diameter unless a font size is given.
RoundedLetter {
    id: root

    property real diameter: 21
    property real textSize: 0

    shapeType: 0
    letterHeight: diameter
    letterWidth: diameter
    shapeColor: "#f44336"
    textColor: "white"
    fontSize: textSize > 0 ? textSize : diameter / 2
    bold: false
}
