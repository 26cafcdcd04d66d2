import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// One condition of a group whose editor is a dialog: its title, its summary (or "未设置条件"
// in the error colour), the edit button and, while the group's tolerance is on, the
// participation tick box. The summary is taken when the line is made.
RowLayout {
    id: root

    required property var node
    property var summary
    property bool tolerance: false
    readonly property string _summary: root.summary === undefined || root.summary === null ? "" : String(root.summary)

    signal edit
    signal tolerate(bool on)

    spacing: 6

    Label {
        text: root.node.i ? root.node.i.t : ""
        font.pixelSize: 16
        font.weight: Font.Medium
    }
    // A read-only one-line field.
    Label {
        objectName: "summary"
        Layout.fillWidth: true
        font.pixelSize: 12
        elide: Text.ElideRight
        topPadding: 8
        bottomPadding: 8
        text: root._summary !== "" ? root._summary : "未设置条件"
        horizontalAlignment: root._summary !== "" ? Text.AlignLeft : Text.AlignHCenter
        color: root._summary !== "" ? Material.foreground : Material.color(Material.Red)
        background: Rectangle {
            y: parent.height - 1
            width: parent.width
            height: 1
            color: Material.hintTextColor
        }
    }
    IconToolButton {
        objectName: "editButton"
        name: "edit"
        tip: "编辑"
        onClicked: root.edit()
    }
    CheckBox {
        objectName: "tolerant"
        visible: root.tolerance
        checkable: false
        checked: root.node.e ? root.node.e.c === true : false
        onClicked: root.tolerate(!checked)
    }
}
