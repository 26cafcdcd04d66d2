import QtQuick
import QtQuick.Controls
import Kelto.App

// A zone's small circular marker and its label ("前区", "红球").
Row {
    id: root

    property color color: "#2177d9"
    property string text

    spacing: 6

    Ball {
        diameter: 12
        text: ""
        shapeColor: root.color
        anchors.verticalCenter: parent.verticalCenter
    }
    Label {
        text: root.text
        anchors.verticalCenter: parent.verticalCenter
    }
}
