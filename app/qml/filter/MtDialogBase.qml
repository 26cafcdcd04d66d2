import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The frame of the media-line dialogs: modal, centred, scrollable content, plain "取消" and
// "确定" buttons (OK runs tryAccept, which decides whether the dialog closes). done(answer)
// once closed: `answer` after OK, null otherwise.
Dialog {
    id: root

    property var answer: null
    property var _given: null
    readonly property var _window: parent ? parent.Window.window : null
    readonly property real boxWidth: Math.min(520, (_window ? _window.width : 800) - 40)
    property bool showOk: true

    signal done(var result)

    function tryAccept() {
        accept();
    }

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.accent
    modal: true
    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.45)
    }
    focus: true
    anchors.centerIn: Overlay.overlay
    closePolicy: Popup.CloseOnEscape
    width: boxWidth
    height: Math.min(implicitHeight, (_window ? _window.height : 600) - 40)

    onAccepted: _given = answer
    onClosed: done(_given)

    footer: Row {
        objectName: "dialogButtons"
        layoutDirection: Qt.RightToLeft
        rightPadding: 8
        bottomPadding: 8
        spacing: 4
        Button {
            objectName: "mtOkButton"
            visible: root.showOk
            flat: true
            text: "确定"
            onClicked: root.tryAccept()
        }
        Button {
            objectName: "mtCancelButton"
            flat: true
            text: "取消"
            onClicked: root.reject()
        }
    }
}
