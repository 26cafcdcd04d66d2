pragma ComponentBehavior: Bound
import QtQuick
import Kelto.App

// The match-and-fault tolerance of ZxLxController's record ("超匹配", "超容错" unless named
// otherwise), made again on every load so that a reset shows.
Item {
    id: root

    required property ZxLxController controller
    property string firstLabel: "超匹配"
    property string secondLabel: "超容错"

    width: parent ? parent.width : 400
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: root.width
        Repeater {
            model: [root.controller.generation]
            FltRangeTwo {
                id: ranges
                required property int modelData
                objectName: "errorRanges"
                width: root.width
                firstLabel: root.firstLabel
                secondLabel: root.secondLabel
                error: {
                    const e = root.controller.error;
                    return { e: { n: e.e.n, x: e.e.x }, s: { n: e.s.n, x: e.s.x } };
                }
                onEdited: {
                    if (ranges.modelData === root.controller.generation)
                        root.controller.setError(error.e.n, error.e.x, error.s.n, error.s.x);
                }
            }
        }
    }
}
