pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The compact button of the chart menu: a small icon in the primary colour, a 3 gap and the
// label, at least `minWidth` wide and 30 high. Click, Enter or Space runs it.
AbstractButton {
    id: root

    property string iconName: "trend"
    property real minWidth: 64
    property alias label: label

    implicitWidth: Math.max(minWidth, row.implicitWidth + 16)
    implicitHeight: 30
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.name: text

    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    background: Rectangle {
        radius: 4
        color: root.down ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.2)
             : root.hovered ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.1)
             : "transparent"
        border.width: root.visualFocus ? 2 : 0
        border.color: Theme.primary
    }

    contentItem: Item {
        Row {
            id: row

            x: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 3

            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: root.iconName
                size: 9
                color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 153 / 255)
            }

            Label {
                id: label

                anchors.verticalCenter: parent.verticalCenter
                text: root.text
                font.pixelSize: 14
            }
        }
    }
}
