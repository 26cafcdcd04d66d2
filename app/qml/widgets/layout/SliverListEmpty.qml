import QtQuick
import QtQuick.Controls

// The empty list: "空白", centred.
SliverListOnlyChild {
    content: Component {
        Label {
            padding: 9
            horizontalAlignment: Text.AlignHCenter
            text: "空白"
            font.pixelSize: 12
        }
    }
}
