pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The sign of something not available yet: a tool icon and "开发中".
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
        text: "开发中"
        font.pixelSize: 16
        font.weight: Font.Medium
    }
}
