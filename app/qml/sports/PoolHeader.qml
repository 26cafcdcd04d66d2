import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelto.App

// The pinned header of a pool page: the count line (sideways scrolling when it does not fit),
// the actions button and, where the game shares, the share button.
CardBox {
    id: root

    required property QtObject model
    property Component tip
    property bool shareShown: true

    signal actionsRequested
    signal shareRequested

    RowLayout {
        width: root.width
        spacing: 0

        Flickable {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.preferredHeight: 40
            contentWidth: tipLoader.width
            contentHeight: height
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Loader {
                id: tipLoader
                y: (parent.height - height) / 2
                sourceComponent: root.tip
            }
        }
        IconToolButton {
            objectName: "actionsButton"
            name: "more"
            tip: "操作"
            onClicked: root.actionsRequested()
        }
        IconToolButton {
            objectName: "shareButton"
            visible: root.shareShown
            name: "link"
            tip: "分享"
            onClicked: root.shareRequested()
        }
    }
}
