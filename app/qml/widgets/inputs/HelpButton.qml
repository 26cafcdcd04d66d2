import QtQuick
import QtQuick.Controls
import Kelto.App

// The help icon with the tooltip "帮助".
ToolButton {
    id: root

    Accessible.name: "帮助"
    contentItem: Icon {
        name: "help"
        size: 22
    }
    ToolTip.visible: hovered
    ToolTip.delay: 600
    ToolTip.text: "帮助"
}
