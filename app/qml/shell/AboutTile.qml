pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// "关于": opens the about sheet (logo, version, the maker's contact details, the disclaimer).
ListRow {
    id: root

    objectName: "aboutTile"
    iconName: "info"
    text: "关于"
    chevron: true
    onClicked: sheet.open()

    AboutSheet {
        id: sheet
    }
}
