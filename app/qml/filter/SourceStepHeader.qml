import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The header of step 1, "⑴ 选复式", on a shaded tile, with its three actions: random pick,
// select all and edit the ticket text (each with a tooltip, reached with Tab). `tapped` is a
// click on the title (Enter, Space).
Rectangle {
    id: root

    signal random
    signal selectAll
    signal edit
    signal tapped

    implicitHeight: title.implicitHeight + 8
    color: Theme.dark ? "#303030" : "#fafafa"

    StepTitle {
        id: title
        objectName: "sourceTitle"
        x: 0
        y: 4
        width: root.width
        step: 1
        title: "选复式"
        shadow: true
        onClicked: root.tapped()
        trailing: Row {
            spacing: 0
            IconToolButton {
                objectName: "randomAction"
                name: "sparkle"
                tip: "机选"
                onClicked: root.random()
            }
            IconToolButton {
                objectName: "selectAllAction"
                name: "grid"
                tip: "全选"
                onClicked: root.selectAll()
            }
            IconToolButton {
                objectName: "editAction"
                name: "edit"
                tip: "修改号码"
                onClicked: root.edit()
            }
        }
    }
}
