// Not bound: its components are instantiated by Loaders, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import Kelto.App

// A 30 × 30 button around a text view; click, Enter or Space acts.
AbstractButton {
    id: root

    property Component textView: null

    implicitWidth: 30
    implicitHeight: 30
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        radius: 4
        color: root.hovered ? Qt.rgba(0.5, 0.5, 0.5, 0.12) : "transparent"
        border.width: root.visualFocus ? 2 : 0
        border.color: Theme.accent
    }

    contentItem: Item {
        Loader {
            anchors.centerIn: parent
            sourceComponent: root.textView
        }
    }
}
