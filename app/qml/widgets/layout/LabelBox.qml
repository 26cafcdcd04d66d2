pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Shapes
import Kelto.App

// A labelled box: a faint border around the content, the label over its top-left corner and
// an optional corner badge.
Item {
    id: root

    required property string label
    default property alias content: body.data
    property string badge
    property real topSpacing: 27
    property real bottomSpacing: 3

    width: parent ? parent.width : implicitWidth
    implicitHeight: box.height + 3

    Rectangle {
        id: box
        x: 3
        y: 1.5
        width: root.width - 6
        height: body.childrenRect.height + root.topSpacing + root.bottomSpacing
        radius: 6
        color: "transparent"
        border.width: 0.6
        border.color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.18)

        Item {
            id: body
            x: 0
            y: root.topSpacing
            width: parent.width
        }

        // The label's plate: corners of 6 at the top left and 9 at the bottom right.
        Shape {
            id: plate
            readonly property real w: labelText.implicitWidth + 6
            readonly property real h: labelText.implicitHeight + 6
            width: w
            height: h

            ShapePath {
                strokeWidth: 0
                strokeColor: "transparent"
                fillColor: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.09)
                PathSvg {
                    path: "M 0 6 A 6 6 0 0 1 6 0 L " + plate.w + " 0 L " + plate.w + " " + (plate.h - 9)
                          + " A 9 9 0 0 1 " + (plate.w - 9) + " " + plate.h + " L 0 " + plate.h + " Z"
                }
            }

            Label {
                id: labelText
                x: 3
                y: 3
                text: root.label
                font.pixelSize: 12
            }
        }

        BadgeDecoration {
            anchors.fill: parent
            anchors.topMargin: -overhang
            anchors.rightMargin: -overhang
            overhang: 6
            visible: root.badge !== ""
            badgeSize: 27
            text: root.badge
            badgeColor: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.36)
            // Against the translucent badge as it shows on the page.
            textColor: Codes.isLight(Qt.tint(Theme.dark ? "#303030" : "#fafafa", badgeColor)) ? "black" : "white"
            font.pixelSize: 12
        }
    }
}
