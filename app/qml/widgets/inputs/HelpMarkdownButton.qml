import QtQuick
import QtQuick.Controls
import Kelto.App

// The help icon; a click opens the markdown text in a dialog.
ToolButton {
    id: root

    property string markdown

    Accessible.name: "帮助"
    contentItem: Icon {
        name: "help"
        size: 22
    }
    onClicked: Helpers.showMarkdownDialog(root, root.markdown)
}
