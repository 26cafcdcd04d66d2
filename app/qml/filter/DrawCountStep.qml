pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelto.App

// Step ⑶ of the past-draw editors: how many of the draws must count, edited in place and
// written through `apply(n, x)`; made again at every load.
RowLayout {
    id: root

    required property var range
    required property int generation
    property var apply: (n, x) => {}

    width: parent ? parent.width : 400
    spacing: 6

    EditorHeading {
        Layout.fillWidth: false
        width: implicitWidth
        text: "⑶ 出现期数"
    }
    Repeater {
        model: [root.generation]

        FltRangeInt {
            id: field
            required property int modelData
            objectName: "drawRange"
            Layout.fillWidth: true
            range: Object.assign({}, root.range)
            onEdited: {
                if (field.modelData === root.generation)
                    root.apply(field.range.n, field.range.x);
            }
        }
    }
}
