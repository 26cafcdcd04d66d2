pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// One entry of the QR code maker's history: its time as the title, its text under it. A click
// (or Enter) picks it; a sideways drag beyond a third of the width, or Delete while it has the
// focus, removes it.
FocusScope {
    id: root

    required property string time
    required property string text

    signal picked
    signal removed

    implicitHeight: card.implicitHeight
    activeFocusOnTab: true
    Keys.onDeletePressed: root.removed()
    Keys.onReturnPressed: root.picked()
    Keys.onEnterPressed: root.picked()
    Accessible.role: Accessible.Button
    Accessible.name: root.text

    CardBox {
        id: card
        width: root.width
        opacity: 1 - Math.min(0.6, Math.abs(x) / Math.max(1, root.width))

        Item {
            width: parent.width
            implicitHeight: column.implicitHeight + 16

            Column {
                id: column
                x: 16
                y: 8
                width: parent.width - 32
                spacing: 2

                Label {
                    width: parent.width
                    text: root.time
                    font.pixelSize: 15
                }

                Label {
                    width: parent.width
                    text: root.text
                    wrapMode: Text.WrapAnywhere
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    font.pixelSize: 13
                    color: root.Material.hintTextColor
                }
            }
        }

        TapHandler {
            onTapped: {
                root.forceActiveFocus();
                root.picked();
            }
        }

        DragHandler {
            target: card
            yAxis.enabled: false
            onActiveChanged: {
                if (active)
                    return;
                if (Math.abs(card.x) > card.width / 3)
                    root.removed();
                card.x = 0;
            }
        }

        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
    }

    // The keyboard focus.
    Rectangle {
        anchors.fill: card
        radius: Theme.cardRadius
        color: "transparent"
        border.width: 2
        border.color: root.Material.accent
        visible: root.activeFocus
    }
}
