import QtQuick
import QtQuick.Controls
import Kelto.App

// The buttons of one play (built by `builder`), or, while the play is not on sale, a box with
// the grey text "未开售" in their place (`boxHeight` high, its text's height when below 0).
Loader {
    id: root

    property bool notOnSale: false
    property Component builder
    property real boxHeight: -1

    width: parent ? parent.width : 360
    sourceComponent: notOnSale ? banned : builder

    Component {
        id: banned
        Item {
            objectName: "notOnSale"
            width: root.width
            implicitHeight: root.boxHeight >= 0 ? root.boxHeight : label.implicitHeight + 6
            Text {
                id: label
                anchors.centerIn: parent
                text: "未开售"
                color: Theme.secondaryText
                font.pixelSize: 13
            }
        }
    }
}
