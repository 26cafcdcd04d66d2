// Not bound: its components are instantiated by Loaders, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// One tile of the tools menu: its icon in its colour over its label (shrunk to fit), the
// tooltip on hover.
MyIconButton {
    id: tile

    property string iconName
    property color iconColor
    property string label
    property color labelColor: Material.foreground
    property string tooltip

    Accessible.name: tooltip !== "" ? tooltip : label
    ToolTip.visible: hovered && tooltip !== ""
    ToolTip.delay: 600
    ToolTip.text: tooltip

    iconView: Component {
        Icon {
            name: tile.iconName
            size: 26
            color: tile.iconColor
        }
    }
    labelView: Component {
        Label {
            width: 66
            height: 17
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 8
            font.pixelSize: 12
            text: tile.label
            color: tile.labelColor
        }
    }
}
