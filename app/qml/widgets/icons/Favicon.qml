pragma ComponentBehavior: Bound
import QtQuick
import Kelto.App

// The icon of a link: its picture through the local server (21 × 21) for an http or https
// icon address, else the link icon (the group icon for an entry without an address).
Item {
    id: root

    property string url
    property string icon
    readonly property string source: icon !== "" ? Codes.faviconSource(icon) : ""
    readonly property bool pictureShown: picture.status === Image.Ready

    implicitWidth: 21
    implicitHeight: 21

    Image {
        id: picture
        anchors.fill: parent
        source: root.source
        sourceSize: Qt.size(42, 42)
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        visible: status === Image.Ready
    }

    Icon {
        objectName: "faviconFallback"
        anchors.centerIn: parent
        visible: !root.pictureShown
        name: root.icon === "" && root.url.length <= 2 ? "games" : "link"
        size: 21
        color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.6)
    }
}
