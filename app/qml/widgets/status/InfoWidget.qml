pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// A figure: its small grey label (with a help button when there is a help text) over the
// value in the primary colour, both made to read on the card under them.
Column {
    id: root

    property string label
    property string value
    property string help

    spacing: 3

    Row {
        height: 15
        spacing: 3
        anchors.horizontalCenter: parent.horizontalCenter

        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            color: Theme.secondaryText
            font.pixelSize: 9
        }

        AbstractButton {
            visible: root.help !== ""
            width: 15
            height: 15
            focusPolicy: Qt.StrongFocus
            Accessible.name: "帮助"
            contentItem: Icon {
                name: "help"
                size: 15
                color: Theme.secondaryText
            }
            onClicked: Helpers.showMarkdownDialog(root, root.help)
        }
    }

    Label {
        anchors.horizontalCenter: parent.horizontalCenter
        text: root.value
        color: Theme.readable(Theme.primary, Theme.dark ? "#424242" : "#ffffff")
        font.pixelSize: 14
        font.weight: Font.Medium
    }
}
