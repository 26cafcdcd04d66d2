import QtQuick
import QtQuick.Controls
import Kelto.App

// The tile "⑴ 计算位置" of the football-pool file editors: one chip per position title of a
// controller with `titles`, `checks` and onCheckChanged.
Column {
    id: root

    required property var controller

    width: parent ? parent.width : 400
    spacing: 2

    EditorHeading {
        text: "⑴ 计算位置"
    }
    ChoiceChipList {
        objectName: "positions"
        width: root.width
        labels: root.controller.titles
        flags: root.controller.checks
        onSelect: (index, state) => root.controller.onCheckChanged(index, state)
    }
}
