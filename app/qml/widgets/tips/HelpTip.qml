import QtQuick
import Kelto.App

// A folded help text under "📖".
TipBox {
    id: root

    property string markdown

    icon: "📖"
    initiallyFolded: true

    MarkdownText {
        width: parent.width
        markdown: root.markdown
    }
}
