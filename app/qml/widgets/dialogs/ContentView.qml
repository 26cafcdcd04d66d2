// Not bound: its components are instantiated by Loaders, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// The content of a dialog or notification: a text, or an item made from a component.
Loader {
    id: root

    // A text or a Component.
    property var content
    property color textColor: Material.foreground
    property int textSize: 15

    sourceComponent: typeof content === "string" || content === undefined || content === null
                     ? textView : content

    Component {
        id: textView

        Label {
            text: root.content ?? ""
            wrapMode: Text.Wrap
            color: root.textColor
            font.pixelSize: root.textSize
        }
    }
}
