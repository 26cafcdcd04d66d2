pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// A switch of a prize-query card as an icon, tinted and backed while on.
ToolButton {
    id: sw
    required property string iconName
    required property string tip
    required property bool chosen
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.CheckBox
    Accessible.name: tip
    Accessible.checked: chosen
    contentItem: Icon {
        name: sw.iconName
        size: 20
        color: sw.chosen ? Theme.accent : sw.Material.hintTextColor
    }
    background: Rectangle {
        implicitWidth: 32
        implicitHeight: 32
        radius: 16
        color: sw.chosen ? Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.16)
                     : (sw.hovered || sw.visualFocus ? Qt.rgba(0.5, 0.5, 0.5, 0.16) : "transparent")
    }
    ToolTip.visible: hovered
    ToolTip.delay: 600
    ToolTip.text: tip
}
