// Not bound: its components are instantiated by Loaders, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// A row of a list or card: an icon (or any leading item), a title with an optional line
// below, and an optional item at its end. Clickable and reachable with Tab; Enter and Space
// activate it.
ItemDelegate {
    id: root

    property string iconName
    property color iconColor: Material.hintTextColor
    property Component leading: null
    property string subtitle
    property Component trailing: null
    property bool chevron: false
    property color titleColor: Material.foreground

    width: parent ? parent.width : implicitWidth
    leftPadding: 16
    rightPadding: 12
    topPadding: 6
    bottomPadding: 6
    focusPolicy: Qt.StrongFocus

    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: RowLayout {
        spacing: 16

        Loader {
            Layout.alignment: Qt.AlignVCenter
            active: root.leading !== null || root.iconName !== ""
            sourceComponent: root.leading ?? defaultIcon
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 1

            Label {
                Layout.fillWidth: true
                text: root.text
                elide: Text.ElideRight
                color: root.titleColor
                font.pixelSize: 15
            }

            Label {
                Layout.fillWidth: true
                visible: root.subtitle !== ""
                text: root.subtitle
                wrapMode: Text.Wrap
                font.pixelSize: 12
                color: root.Material.hintTextColor
            }
        }

        Loader {
            Layout.alignment: Qt.AlignVCenter
            active: root.trailing !== null
            sourceComponent: root.trailing
        }

        ChevronRightIcon {
            Layout.alignment: Qt.AlignVCenter
            visible: root.chevron
        }
    }

    Component {
        id: defaultIcon

        Icon {
            name: root.iconName
            color: root.iconColor
            size: 22
        }
    }
}
