pragma ComponentBehavior: Bound
import QtQuick
import Kelto.App

// The range "h" of a football-pool file editor (a controller with `range`, `setRange` and
// `generation`), made again on every load so that "默认设置" shows at once.
Column {
    id: root

    required property var controller

    width: parent ? parent.width : 400

    Repeater {
        model: [root.controller.generation]

        FltRange {
            id: field
            required property int modelData
            objectName: "hitRange"
            width: root.width
            range: Object.assign({}, root.controller.range)
            onEdited: {
                if (root.controller && field.modelData === root.controller.generation && field.range.x >= field.range.n)
                    root.controller.setRange(field.range.n, field.range.x);
            }
        }
    }
}
