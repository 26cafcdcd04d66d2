pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The top of a drawer: 56 high in the primary colour, the title at its bottom left.
Rectangle {
    id: root

    property string title

    width: parent ? parent.width : 300
    implicitHeight: 56
    color: Theme.primary

    Label {
        x: 16
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        width: parent.width - 32
        elide: Text.ElideRight
        text: root.title
        font.pixelSize: 16
        font.weight: Font.Medium
        color: Codes.isLight(Theme.primary) ? "black" : "white"
    }
}
