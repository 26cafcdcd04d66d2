pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// A flat round button of one icon with its tooltip (also its accessible name).
ToolButton {
    id: root

    required property string name
    property string tip
    property real size: 22
    property color color: Theme.accent

    focusPolicy: Qt.StrongFocus
    Accessible.name: tip
    contentItem: Icon {
        name: root.name
        size: root.size
        color: root.enabled ? root.color : root.Material.hintTextColor
    }
    ToolTip.visible: hovered && tip !== ""
    ToolTip.delay: 600
    ToolTip.text: tip
}
