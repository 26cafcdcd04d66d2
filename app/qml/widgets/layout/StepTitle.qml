// Not bound: its components are instantiated by Loaders, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// A numbered step: the step's symbol (⑴ …), the title and the trailing view; a click (Enter,
// Space) calls `clicked`; `shadow` lays it on a raised surface.
ItemDelegate {
    id: root

    property int step: 0
    property string title
    property Component trailing: null
    property bool shadow: false

    width: parent ? parent.width : implicitWidth
    focusPolicy: Qt.StrongFocus
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        radius: 4
        color: root.shadow ? (Theme.dark ? "#424242" : "#ffffff") : (root.hovered ? Qt.rgba(0.5, 0.5, 0.5, 0.1) : "transparent")
        border.width: root.visualFocus ? 2 : 0
        border.color: Theme.accent
    }

    contentItem: RowLayout {
        spacing: 3

        Label {
            text: Utils.numSymbols[root.step] ?? ""
            font.pixelSize: 15
        }

        Label {
            Layout.fillWidth: true
            text: root.title
            font.pixelSize: 15
            elide: Text.ElideRight
        }

        Loader {
            active: root.trailing !== null
            sourceComponent: root.trailing
        }
    }
}
