import QtQuick
import Kelto.App

// A text on a rectangle; the text height / 1.8 unless a font size is given.
RoundedLetter {
    id: root

    property real textSize: 0

    shapeType: 1
    letterHeight: 21
    letterWidth: 21
    textColor: "white"
    fontSize: textSize > 0 ? textSize : letterHeight / 1.8
}
