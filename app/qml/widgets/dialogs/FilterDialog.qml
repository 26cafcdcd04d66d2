// Not bound: its content may be a component that a Loader instantiates, which Qt 6.4 refuses
// for bound ones.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The filter workbench's general dialog: an optional title, a content (text or component)
// that scrolls with the wheel and by dragging when taller than the window, then Cancel and OK
// in the toolkit's texts. OK runs `okAction` (when given) and closes unless it answered
// false; Cancel, Esc and a click outside only close. `done` reports nothing either way. Enter outside a text
// field is OK.
Dialog {
    id: root

    property var content
    property var okAction: null

    signal done

    function ok() {
        // An action that answers false keeps the dialog open.
        if (root.okAction && root.okAction() === false)
            return;
        root.close();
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
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: 6
    topPadding: title === "" ? 15 : 6

    onClosed: done()

    header: Label {
        visible: root.title !== ""
        text: root.title
        padding: 15
        font.pixelSize: 18
        font.bold: true
        elide: Text.ElideRight
    }

    contentItem: FocusScope {
        focus: true
        implicitHeight: Math.min(view.implicitHeight,
                                 (Overlay.overlay ? Overlay.overlay.height : 600) * 0.8 - 120)
        Keys.onReturnPressed: root.ok()
        Keys.onEnterPressed: root.ok()

        Flickable {
            id: flick
            anchors.fill: parent
            clip: true
            contentWidth: width
            contentHeight: view.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            ContentView {
                id: view
                width: flick.width
                content: root.content
            }
        }
    }

    footer: DialogButtonBox {
        padding: 9
        Button {
            objectName: "cancelButton"
            text: qsTranslate("QPlatformTheme", "Cancel")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            onClicked: root.close()
        }
        Button {
            objectName: "okButton"
            text: qsTranslate("QPlatformTheme", "OK")
            flat: true
            onClicked: root.ok()
        }
    }
}
