pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// The hit rows of a file-hit editor's controller, one ZxGroupHitEdit each, offering as many
// hit counts as there are rows. Rows made before the record was loaded again write nothing.
Column {
    id: root

    // A controller with hit rows (ZxLxController, ZxGroupController, ...).
    required property var controller
    property string firstLabel: "组内个数"
    property string secondLabel: "组内差值"

    width: parent ? parent.width : 400
    spacing: 0

    Repeater {
        model: root.controller.rows

        ZxGroupHitEdit {
            id: edit
            required property int index
            required property var modelData
            property int made: -1
            objectName: "hitRow" + index
            width: root.width
            row: modelData
            hitCount: root.controller.rows.length
            firstLabel: root.firstLabel
            secondLabel: root.secondLabel
            Component.onCompleted: made = root.controller.generation
            onToggled: on => root.controller.setRowActive(edit.index, on)
            onHitChosen: h => root.controller.setRowHit(edit.index, h)
            onRangesEdited: e => {
                if (edit.made === root.controller.generation)
                    root.controller.setRowRange(edit.index, e.e.n, e.e.x, e.s.n, e.s.x);
            }
        }
    }
}
