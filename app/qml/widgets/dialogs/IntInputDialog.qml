pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// One whole number between a prefix and a suffix, with Cancel and OK. OK (or Enter) reports
// the number through `entered` when it is above 0 (held to 1 … max when max is 1 or more)
// and closes in every case.
Dialog {
    id: root

    property int max: 0
    property string prefix
    property string suffix
    property int value: 1

    signal entered(int value)
    signal done

    // A popup takes its style from the window; the program's theme is applied here too.
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.accent
    modal: true
    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.45)
    }
    focus: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(360, (Overlay.overlay ? Overlay.overlay.width : 400) - 48)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    standardButtons: Dialog.Cancel | Dialog.Ok

    onAccepted: {
        const n = Utils.intInputValue(field.text, root.max);
        if (n !== null)
            root.entered(n);
    }
    onClosed: done()

    contentItem: RowLayout {
        spacing: 8

        Label {
            visible: root.prefix !== ""
            text: root.prefix
            font.pixelSize: 13
            color: root.Material.secondaryTextColor
        }

        TextField {
            id: field
            objectName: "intField"
            Layout.fillWidth: true
            focus: true
            horizontalAlignment: TextInput.AlignHCenter
            inputMethodHints: Qt.ImhDigitsOnly
            text: String(root.value)
            Component.onCompleted: selectAll()
            onAccepted: root.accept()
        }

        Label {
            visible: root.suffix !== ""
            text: root.suffix
            font.pixelSize: 13
            color: root.Material.secondaryTextColor
        }
    }
}
