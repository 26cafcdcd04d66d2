pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// A colour sample of 86 × 58: a card of the colour with its label centred in the text colour.
Rectangle {
    id: root

    required property string label
    required property color textColor
    property real cardRadius: 4
    property color borderColor: "transparent"

    implicitWidth: 86
    implicitHeight: 58
    radius: cardRadius
    border.width: 1
    border.color: borderColor

    Label {
        anchors.fill: parent
        anchors.margins: 2
        text: root.label
        color: root.textColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        font.pixelSize: 11
    }
}
