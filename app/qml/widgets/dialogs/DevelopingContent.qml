pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The sign of something not available yet: a tool icon and "开发️🀄️".
RowLayout {
    spacing: 16

    Icon {
        name: "build"
        color: Theme.primary
        size: 24
    }

    Label {
        objectName: "developingText"
        Layout.fillWidth: true
        text: "开发\uFE0F\uD83C\uDC04\uFE0F"
        font.pixelSize: 16
        font.weight: Font.Medium
    }
}
