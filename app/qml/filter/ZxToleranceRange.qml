pragma ComponentBehavior: Bound
import QtQuick
import Kelto.App

// The one tolerance range of a file-hit record (a controller with `range`, `setRange` and
// `generation`), made again on every load so that a reset shows.
Item {
    id: root

    required property var controller

    width: parent ? parent.width : 400
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: root.width
        Repeater {
            model: [root.controller.generation]
            FltRangeInt {
                id: field
                required property int modelData
                objectName: "toleranceRange"
                width: root.width
                label: "容错"
                range: Object.assign({}, root.controller.range)
                onEdited: {
                    if (field.modelData === root.controller.generation)
                        root.controller.setRange(field.range.n, field.range.x);
                }
            }
        }
    }
}
