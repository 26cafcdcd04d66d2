pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// Markdown as selectable text fitted to its content; a clicked link opens in the browser
// (http and https only).
TextEdit {
    id: root

    property string markdown

    width: parent ? parent.width : implicitWidth
    readOnly: true
    selectByMouse: true
    wrapMode: TextEdit.Wrap
    textFormat: TextEdit.MarkdownText
    text: markdown
    color: Material.foreground
    selectionColor: Material.textSelectionColor
    font.pixelSize: 15
    onLinkActivated: link => Platform.openUrl(link)

    HoverHandler {
        cursorShape: root.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.IBeamCursor
    }
}
