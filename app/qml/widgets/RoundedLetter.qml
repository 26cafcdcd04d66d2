pragma ComponentBehavior: Bound
import QtQuick

// A short text on a filled circle, with an optional ring around it. The box is
// (letterWidth + 2 × borderWidth) × (letterHeight + 2 × borderWidth).
Item {
    id: root

    property color shapeColor: "white"
    property color textColor: "black"
    property bool bold: false
    property real letterHeight: 20
    property real letterWidth: letterHeight
    property string text
    property string fontFamily
    property real fontSize: 12
    property real borderWidth: 0
    property color borderColor: "transparent"

    implicitWidth: letterWidth + 2 * borderWidth
    implicitHeight: letterHeight + 2 * borderWidth

    Rectangle {
        visible: root.borderWidth > 0
        width: root.letterHeight + 2 * root.borderWidth
        height: width
        radius: width / 2
        color: root.borderColor
    }

    Rectangle {
        x: root.borderWidth
        y: root.borderWidth
        width: root.letterHeight
        height: width
        radius: width / 2
        color: root.shapeColor
    }

    Text {
        visible: root.text !== ""
        x: root.letterWidth / 2 + root.borderWidth - width / 2
        y: root.letterHeight / 2 + root.borderWidth - height / 2
        text: root.text
        color: root.textColor
        font.pixelSize: Math.max(1, root.fontSize)
        font.bold: root.bold
        font.family: root.fontFamily !== "" ? root.fontFamily : Qt.application.font.family
    }
}
