pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls

// A centred tip under an emoji; it does not fold.
Column {
    id: root

    default property alias content: body.data
    property string icon: "💡"

    width: parent ? parent.width : implicitWidth
    padding: 6
    spacing: 6

    Label {
        anchors.horizontalCenter: parent.horizontalCenter
        text: root.icon
        font.family: "Noto Color Emoji"
        font.pixelSize: 12
        color: "#9e9e9e"
    }

    Column {
        id: body
        width: root.width - 12
    }
}
