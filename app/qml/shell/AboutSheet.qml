// Not bound: its components are instantiated by Loaders, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The about sheet, rising from the bottom of the window: the logo with the name and
// "<version> ~ <release date>", the maker's contact rows that the build sets, and the
// disclaimer.
Popup {
    id: root

    readonly property Item overlay: Overlay.overlay
    readonly property bool hasContacts: AppInfo.contactWebText !== "" || AppInfo.contactMail !== ""
                                        || AppInfo.contactMessenger !== ""

    // A popup takes its style from the window; the program's theme is applied here too.
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.accent
    parent: Overlay.overlay
    x: overlay ? (overlay.width - width) / 2 : 0
    y: overlay ? overlay.height - height : 0
    modal: true
    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.45)
    }
    focus: true
    width: overlay ? Math.min(overlay.width, 640) : 640
    padding: 0
    topPadding: 12
    bottomPadding: 12
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    enter: Transition {
        NumberAnimation {
            property: "opacity"
            from: 0
            to: 1
            duration: 150
        }
    }

    background: Rectangle {
        color: Theme.dark ? "#424242" : "#ffffff"
        radius: 21
        // Square lower corners: the sheet stands on the window's edge.
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: parent.radius
            color: parent.color
        }
    }

    contentItem: ColumnLayout {
        spacing: 0

        ListRow {
            objectName: "aboutHeader"
            Layout.fillWidth: true
            text: "Vantrel"
            subtitle: AppInfo.versionText
            leading: Logo {
                size: 40
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            Layout.topMargin: 4
            Layout.bottomMargin: 4
            visible: root.hasContacts
            color: root.Material.dividerColor
        }

        ListRow {
            Layout.fillWidth: true
            visible: AppInfo.contactWebText !== ""
            iconName: "web"
            text: AppInfo.contactWebText
            onClicked: Platform.openUrl(AppInfo.contactWebUrl !== "" ? AppInfo.contactWebUrl
                                                                     : AppInfo.contactWebText)
        }

        ListRow {
            Layout.fillWidth: true
            visible: AppInfo.contactMail !== ""
            iconName: "mail"
            text: AppInfo.contactMail
            onClicked: Platform.openMail(AppInfo.contactMail)
        }

        ListRow {
            Layout.fillWidth: true
            visible: AppInfo.contactMessenger !== ""
            iconName: "chat"
            text: AppInfo.contactMessenger
            onClicked: {
                Platform.setClipboardText(AppInfo.contactMessenger);
                Helpers.showNotification(root.parent, "号码已复制，请到 QQ 或 微信 检索加好友!", 3);
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            Layout.topMargin: 4
            Layout.bottomMargin: 4
            color: root.Material.dividerColor
        }

        ListRow {
            objectName: "disclaimerRow"
            Layout.fillWidth: true
            iconName: "doc"
            text: "免责声明"
            chevron: true
            onClicked: Helpers.showMarkdownAssetDialog(root.parent)
        }
    }
}
