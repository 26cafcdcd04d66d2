pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// A dialog with a content (text or component), an optional title and one button "关闭".
Dialog {
    id: root

    property var content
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
    width: Math.min(480, (Overlay.overlay ? Overlay.overlay.width : 520) - 48)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    leftPadding: 24
    topPadding: 20
    rightPadding: 24
    bottomPadding: 0

    onClosed: done()

    contentItem: FocusScope {
        focus: true
        implicitHeight: view.implicitHeight
        Keys.onReturnPressed: root.close()
        Keys.onEnterPressed: root.close()

        ContentView {
            id: view
            width: parent.width
            content: root.content
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "closeButton"
            text: "关闭"
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
    }
}
