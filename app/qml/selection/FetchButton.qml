pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// "获取号码" of the lucky-number and wheel panels: a raised button with an icon that shows a
// small spinner beside its label while `pending` requests run; it stays pressable.
Button {
    id: root

    property int pending: 0
    readonly property color textColor: _ink

    objectName: "fetchButton"
    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    highlighted: true
    text: "获取号码"
    Accessible.name: text

    contentItem: RowLayout {
        spacing: 6
        Icon {
            name: "download"
            size: 18
            color: root.textColor
        }
        Label {
            text: root.text
            color: root.textColor
            font: root.font
        }
        BusyIndicator {
            objectName: "fetchSpinner"
            visible: root.pending > 0
            running: visible
            Layout.preferredWidth: 18
            Layout.preferredHeight: 18
            padding: 0
            Material.accent: root.textColor
        }
    }
}
