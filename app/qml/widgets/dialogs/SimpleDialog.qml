pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// A scrollable dialog with a content and one button (the given label, or the platform's
// Close); the button runs `callback` when given, then closes. A click outside and Esc do not
// close it; Enter presses the button.
Dialog {
    id: root

    property var content
    property string label
    property var callback: null

    signal done

    function press() {
        if (callback)
            callback();
        close();
    }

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
    width: Math.min(560, (Overlay.overlay ? Overlay.overlay.width : 600) - 48)
    height: Math.min(implicitHeight, (Overlay.overlay ? Overlay.overlay.height : 600) - 48)
    closePolicy: Popup.NoAutoClose

    onClosed: done()

    contentItem: ScrollView {
        id: scroll
        focus: true
        contentWidth: availableWidth
        Keys.onReturnPressed: root.press()
        Keys.onEnterPressed: root.press()

        ContentView {
            width: scroll.availableWidth
            content: root.content
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "dialogButton"
            text: root.label !== "" ? root.label : qsTranslate("QPlatformTheme", "Close")
            flat: true
            onClicked: root.press()
        }
    }
}
