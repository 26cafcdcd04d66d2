// Not bound: its components are instantiated by Loaders, which Qt 6.4 refuses for bound ones.
import QtQuick
import Kelto.App

// A markdown text in a simple dialog with the platform's Close.
SimpleDialog {
    id: root

    property string markdown

    content: Component {
        MarkdownText {
            markdown: root.markdown
        }
    }
}
