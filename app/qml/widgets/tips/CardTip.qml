pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// A card around its content (3 pixels of margin, corners of 6, a soft shadow) with an
// optional corner badge of size 27 in the secondary colour.
Item {
    id: root

    default property alias content: body.data
    property string badge
    property bool highlighted: false
    // Whether the card takes clicks (with a hand cursor and a hover tint).
    property bool clickable: false
    readonly property alias badgeItem: badgeItem
    readonly property bool hovered: area.containsMouse

    signal clicked

    implicitWidth: body.implicitWidth + 6
    implicitHeight: body.implicitHeight + 6

    // The soft shadow.
    Rectangle {
        x: 3 - 1
        y: 3
        width: parent.width - 6 + 2
        height: parent.height - 6 + 2
        radius: 7
        color: root.Material.foreground
        opacity: 0.06
    }

    Rectangle {
        id: card
        x: 3
        y: 3
        width: parent.width - 6
        height: parent.height - 6
        radius: 6
        color: root.hovered ? (Theme.dark ? "#4a4a4a" : "#f7f7f7") : (Theme.dark ? "#424242" : "#ffffff")
        border.width: root.highlighted ? 2 : 0
        border.color: Theme.accent

        Column {
            id: body
            width: parent.width
        }

        MouseArea {
            id: area
            anchors.fill: parent
            enabled: root.clickable
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: root.clicked()
        }

        BadgeDecoration {
            id: badgeItem
            objectName: "badge"
            anchors.fill: parent
            anchors.topMargin: -overhang
            anchors.rightMargin: -overhang
            overhang: 6
            visible: root.badge !== ""
            badgeSize: 27
            text: root.badge
            badgeColor: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.42)
            // Against the translucent badge as it shows on the card.
            textColor: Codes.isLight(Qt.tint(parent.color, badgeColor)) ? "black" : "white"
            font.pixelSize: 12
        }
    }
}
