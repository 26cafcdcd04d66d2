import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// A question before work is dropped: "保存", "不保存" and "取消". `done` reports "save",
// "discard" or "cancel"; Esc and a click outside are "取消", Enter is "保存".
Dialog {
    id: root

    property string message
    property string answer: "cancel"

    signal done(var result)

    function answerWith(result) {
        answer = result;
        close();
    }

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.accent
    objectName: "saveQuestion"
    modal: true
    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.45)
    }
    focus: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(440, (Overlay.overlay ? Overlay.overlay.width : 480) - 48)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    // The box's roles: AcceptRole accepts and RejectRole rejects (both close), DestructiveRole
    // only reports.
    onAccepted: answer = "save"
    onDiscarded: answerWith("discard")
    onClosed: done(answer)

    contentItem: FocusScope {
        focus: true
        implicitHeight: text.implicitHeight
        Keys.onReturnPressed: root.answerWith("save")
        Keys.onEnterPressed: root.answerWith("save")

        Label {
            id: text
            width: parent.width
            text: root.message
            wrapMode: Text.Wrap
            font.pixelSize: 16
            color: root.Material.secondaryTextColor
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "cancelButton"
            text: "取消"
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "discardButton"
            text: "不保存"
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.DestructiveRole
        }
        Button {
            objectName: "saveButton"
            text: "保存"
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }
}
