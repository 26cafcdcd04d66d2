// Not bound: its components are instantiated by Loaders, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// A message with either the one button "确定" (`confirm` false) or Cancel and OK. `done`
// reports true for OK or 确定, false for Cancel, null when the dialog was dismissed (Esc or a
// click outside). Enter is OK.
Dialog {
    id: root

    property string message
    property bool confirm: false
    property var answer: null

    signal done(var result)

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
    width: Math.min(440, (Overlay.overlay ? Overlay.overlay.width : 480) - 48)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    standardButtons: confirm ? Dialog.Cancel | Dialog.Ok : Dialog.NoButton

    onAccepted: answer = true
    onClosed: done(answer)

    contentItem: FocusScope {
        focus: true
        implicitHeight: text.implicitHeight
        Keys.onReturnPressed: root.accept()
        Keys.onEnterPressed: root.accept()

        Label {
            id: text
            width: parent.width
            text: root.message
            wrapMode: Text.Wrap
            font.pixelSize: 16
            color: root.Material.secondaryTextColor
        }
    }

    Component.onCompleted: {
        if (confirm) {
            standardButton(Dialog.Cancel).clicked.connect(() => root.answer = false);
        } else {
            footer.addItem(okButton.createObject(footer));
        }
    }

    Component {
        id: okButton

        Button {
            objectName: "okButton"
            text: "确定"
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }
}
