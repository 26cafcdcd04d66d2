// Not bound: its components are instantiated by Loaders, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// One number of a prize calculator: a ball in the zone's colour ("胆" or "拖" on it for a
// banker or drag tile), the label, the number and " 个". A click (Enter, Space) opens a
// dialog titled `dialogTitle` with the numbers `minimum()` … `maximum()` (read when it opens);
// a pick calls picked(n) and closes the dialog.
ItemDelegate {
    id: root

    property string label
    property int value: 0
    property color color: "#f44336"
    // "胆", "拖" or "".
    property string mark
    property string dialogTitle
    property var minimum: () => 0
    property var maximum: () => 0
    readonly property alias dialog: dialog

    signal picked(int n)

    focusPolicy: Qt.StrongFocus
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    Accessible.name: label.trim() + " " + value + " 个"

    contentItem: RowLayout {
        spacing: 4
        Ball {
            diameter: 22
            shapeColor: root.color
            text: root.mark
            textSize: 12
        }
        Label {
            objectName: "tileLabel"
            text: root.label
            font.pixelSize: 14
        }
        Label {
            objectName: "tileValue"
            text: root.value
            color: Theme.accent
            font.pixelSize: 15
            font.weight: Font.Medium
        }
        Label {
            text: " 个"
            font.pixelSize: 14
            Layout.fillWidth: true
        }
        ChevronRightIcon {}
    }

    background: Rectangle {
        radius: 4
        color: root.hovered ? Qt.rgba(0.5, 0.5, 0.5, 0.12) : "transparent"
        border.width: root.visualFocus ? 2 : 0
        border.color: Theme.accent
    }

    onClicked: {
        dialog.low = root.minimum();
        dialog.high = root.maximum();
        dialog.open();
    }

    Dialog {
        id: dialog
        objectName: "numDialog"
        property int low: 0
        property int high: 0

        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(420, (parent ? parent.width : 460) - 40)
        modal: true
        focus: true
        title: root.dialogTitle
        Material.theme: Theme.dark ? Material.Dark : Material.Light
        Material.accent: Theme.accent
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onOpened: if (picker.item) picker.item.list.focusValue(root.value)
        onClosed: root.forceActiveFocus()

        // Made at each opening, so that the range is the one read then.
        contentItem: Loader {
            id: picker
            objectName: "picker"
            focus: true
            active: dialog.visible
            sourceComponent: CodeNumHitPicker {
                focus: true
                value: root.value
                minimum: dialog.low
                maximum: dialog.high
                color: root.color
                onChanged: n => root.picked(n)
                onCloseRequested: dialog.close()
            }
        }

        footer: DialogButtonBox {
            CloseTextButton {
                objectName: "closeButton"
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            }
        }
    }
}
