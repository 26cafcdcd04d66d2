pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The forced-upgrade dialog: modal, and neither Esc nor a click outside closes it, so the
// program stays blocked behind it; "下载" opens the download page and leaves it open.
Dialog {
    id: root

    signal done

    // A popup takes its style from the window; the program's theme is applied here too.
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.accent
    objectName: "preventDialog"
    modal: true
    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.45)
    }
    focus: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(420, (Overlay.overlay ? Overlay.overlay.width : 480) - 48)
    closePolicy: Popup.NoAutoClose

    contentItem: FocusScope {
        focus: true
        implicitHeight: message.implicitHeight
        // Taken here so that the page under the dialog never sees it.
        Keys.onEscapePressed: event => event.accepted = true

        Prevent {
            id: message
            width: parent.width
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "downloadButton"
            text: "下载"
            flat: true
            onClicked: Helpers.openUrl(AppInfo.downloadUrl)
        }
    }
}
