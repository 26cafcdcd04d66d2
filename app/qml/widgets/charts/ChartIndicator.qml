import QtQuick
import QtQuick.Layouts
import Kelto.App

// A legend entry: a square marker of `size` in `color`, a gap of 3 and the text.
Row {
    id: root

    property color color: "steelblue"
    property string text
    property bool isSquare: true
    property real size: 9
    property color textColor: Theme.axisText
    property real fontSize: 12

    spacing: 3

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: root.size
        height: root.size
        color: root.color
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        color: root.textColor
        font.pixelSize: root.fontSize
    }
}
