pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The footer of a chart drawn for a picture: 36 high, "<game> • <title>" centred.
Rectangle {
    id: root

    required property int game
    property string title

    implicitWidth: 360
    implicitHeight: 36
    color: Theme.primary

    Label {
        objectName: "bannerText"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 16)
        elide: Text.ElideRight
        text: Utils.gameName(root.game) + " • " + root.title
        font.pixelSize: 16
        color: Codes.isLight(Theme.primary) ? "black" : "white"
    }
}
