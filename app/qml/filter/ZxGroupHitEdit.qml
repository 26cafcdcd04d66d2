// Not bound: its Loader instantiates the ranges from a component, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// One hit row: a tick box for its active flag, a drop-down of the hit counts 0 to
// `hitCount` - 1 ("命中 i") and, only while the row is active, its two ranges. The row comes
// from the controller; the changes go out as signals.
Column {
    id: root

    // {id, c, e: {n, x}, s: {n, x}}.
    required property var row
    property string firstLabel: "组内个数"
    property string secondLabel: "组内差值"
    property int hitCount: 0
    // The ranges edited in place by the range fields.
    readonly property var error: ({
            e: { n: root.row.e.n, x: root.row.e.x },
            s: { n: root.row.s.n, x: root.row.s.x }
        })

    signal toggled(bool on)
    signal hitChosen(int id)
    signal rangesEdited(var error)

    width: parent ? parent.width : 400
    spacing: 0

    RowLayout {
        width: root.width
        spacing: 6

        CheckBox {
            objectName: "activeBox"
            checked: root.row.c === true
            onToggled: root.toggled(checked)
        }
        ComboBox {
            objectName: "hitBox"
            Layout.preferredWidth: 120
            model: {
                const items = [];
                for (let i = 0; i < root.hitCount; ++i)
                    items.push("命中 " + i);
                return items;
            }
            currentIndex: root.row.id < root.hitCount ? root.row.id : -1
            onActivated: index => root.hitChosen(index)
        }
        Item {
            Layout.fillWidth: true
        }
    }

    Loader {
        objectName: "rangesLoader"
        active: root.row.c === true
        visible: active
        x: 12
        width: root.width - 12
        sourceComponent: FltRangeTwo {
            objectName: "hitRanges"
            error: root.error
            firstLabel: root.firstLabel
            secondLabel: root.secondLabel
            onEdited: root.rangesEdited(root.error)
        }
    }
}
