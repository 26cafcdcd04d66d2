pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The tutorial links, one row each: caption, date below when the entry has one; a click
// opens the address (http and https only) with the referral suffix in the browser.
Column {
    id: root

    property var entries: []

    // Emitted after a click with whether the address was handed to the browser.
    signal linkOpened(string url, bool ok)

    width: parent ? parent.width : implicitWidth

    Repeater {
        model: root.entries

        ListRow {
            id: row
            required property var modelData
            required property int index
            objectName: "help" + index
            text: modelData.caption
            subtitle: modelData.date
            iconName: "help"
            iconColor: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.6)
            chevron: true
            onClicked: root.linkOpened(modelData.url, Platform.openUrl(Helpers.urlReferral(modelData.url)))
        }
    }
}
