// Not bound: its components are instantiated by Loaders, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import Kelto.App

// A 69-wide button of an icon over a label; click, Enter or Space acts.
AbstractButton {
    id: root

    property Component iconView: null
    property Component labelView: null

    implicitWidth: 69
    implicitHeight: column.implicitHeight
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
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
            width: root.width
            topPadding: 3
            bottomPadding: 6
            spacing: 3

            Loader {
                anchors.horizontalCenter: parent.horizontalCenter
                sourceComponent: root.iconView
            }

            Loader {
                anchors.horizontalCenter: parent.horizontalCenter
                sourceComponent: root.labelView
            }
        }
    }
}
