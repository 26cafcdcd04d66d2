pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// An icon over its label, at least 60 wide; click, Enter or Space acts.
AbstractButton {
    id: root

    property string iconName
    property string label

    implicitWidth: Math.max(60, column.implicitWidth + 6)
    implicitHeight: column.implicitHeight + 6
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.name: label
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        radius: 6
        color: root.hovered ? Qt.rgba(0.5, 0.5, 0.5, 0.12) : "transparent"
        border.width: root.visualFocus ? 2 : 0
        border.color: Theme.accent
    }

    contentItem: Item {
        Column {
            id: column
            anchors.centerIn: parent
            spacing: 3

            Item {
                width: 30
                height: 30
                anchors.horizontalCenter: parent.horizontalCenter

                Icon {
                    anchors.centerIn: parent
                    name: root.iconName
                    size: 24
                }
            }

            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.label
                font.pixelSize: 12
            }
        }
    }
}
