// Not bound: its components are instantiated by Loaders, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// A row with an icon (or any leading item), a title and a switch at its end. Space or a click
// anywhere on the row toggles it; `toggled` reports a change made by the user.
SwitchDelegate {
    id: root

    property string iconName
    property Component leading: null
    // A second line in the small text style; none when empty.
    property string subtitle

    width: parent ? parent.width : implicitWidth
    leftPadding: 16
    rightPadding: 12
    topPadding: 4
    bottomPadding: 4
    focusPolicy: Qt.StrongFocus

    contentItem: RowLayout {
        spacing: 16

        Loader {
            Layout.alignment: Qt.AlignVCenter
            active: root.leading !== null || root.iconName !== ""
            sourceComponent: root.leading ?? defaultIcon
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.rightMargin: root.indicator ? root.indicator.width + 4 : 0
            spacing: 0

            Label {
                Layout.fillWidth: true
                text: root.text
                elide: Text.ElideRight
                font.pixelSize: 15
            }

            Label {
                Layout.fillWidth: true
                visible: root.subtitle !== ""
                text: root.subtitle
                elide: Text.ElideRight
                font.pixelSize: 12
                color: root.Material.secondaryTextColor
            }
        }
    }

    Component {
        id: defaultIcon

        Icon {
            name: root.iconName
            color: root.Material.hintTextColor
            size: 22
        }
    }
}
