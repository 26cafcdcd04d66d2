pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// Markdown as a selectable, scrolling page padded 16 on every side; links are not followed.
// Relative image paths resolve against `imageBase`.
Flickable {
    id: root

    property string markdown
    property url imageBase

    contentWidth: width
    contentHeight: text.implicitHeight + 32
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    TextEdit {
        id: text
        x: 16
        y: 16
        width: root.width - 32
        readOnly: true
        selectByMouse: true
        wrapMode: TextEdit.Wrap
        textFormat: TextEdit.MarkdownText
        baseUrl: root.imageBase
        text: root.markdown
        color: root.Material.foreground
        selectionColor: root.Material.textSelectionColor
        font.pixelSize: 15
    }
}
