pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// One code of the ASCII table: its number in the radix, and its short form in the secondary
// colour. Hovering shows the long form; a click (or Space) shows it for 3 seconds.
AbstractButton {
    id: root

    required property int code
    required property int radix

    readonly property string value: Ascii.getValue(code, radix)
    readonly property string shortForm: Ascii.shortForm(code)
    readonly property string longForm: Ascii.longForm(code)

    implicitWidth: radix === 1 ? 102 : 60
    implicitHeight: 30
    focusPolicy: Qt.StrongFocus
    Accessible.name: longForm
    onClicked: Helpers.showNotification(root, root.longForm, 3)

    ToolTip.visible: hovered
    ToolTip.delay: 300
    ToolTip.text: longForm

    background: Rectangle {
        radius: 3
        color: root.down || root.hovered ? (Theme.dark ? Qt.rgba(1, 1, 1, 0.08) : Qt.rgba(0, 0, 0, 0.05))
                                         : "transparent"
        border.width: root.visualFocus ? 2 : 0.6
        border.color: root.visualFocus ? Theme.accent : "#9e9e9e"
    }

    contentItem: RowLayout {
        spacing: 0

        Item { implicitWidth: 3 }
        Label {
            objectName: "value"
            text: root.value
            font.pixelSize: 11
        }
        Item { Layout.fillWidth: true }
        Label {
            objectName: "shortForm"
            text: root.shortForm
            font.family: "Noto Sans Mono CJK SC"
            font.pixelSize: 13
            color: Theme.accent
        }
        Item { implicitWidth: 3 }
    }
}
