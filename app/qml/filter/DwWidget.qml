pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The position editor: clear/invert/select all, one row of value balls per position title,
// the hit range "命中个数" and the keep/delete switch. The record lives in DwController.
Column {
    id: root

    required property ParamsController contract
    property bool circle: true
    readonly property DwController controller: ctl

    width: parent ? parent.width : 400
    spacing: 6

    DwController {
        id: ctl
        contract: root.contract
    }

    CheckButtonWidget {
        onClear: ctl.checkClear()
        onInvert: ctl.checkInverse()
        onSelectAll: ctl.checkAll()
    }

    MenuSeparator {
        width: root.width
    }

    Repeater {
        model: ctl.titles

        Column {
            id: position
            required property int index
            required property string modelData
            width: root.width
            spacing: 3

            Label {
                text: position.modelData
                font.weight: Font.Medium
            }
            Item {
                width: root.width
                height: balls.implicitHeight

                DwCodeItem {
                    id: balls
                    objectName: "position" + position.index
                    // Centred lines: the block is as wide as the widest one.
                    width: Math.min(root.width, values.length * (size + 3))
                    x: Math.max(0, (root.width - width) / 2)
                    circle: root.circle
                    values: ctl.values[position.index] ?? []
                    texts: ctl.texts[position.index] ?? []
                    selected: ctl.checks[position.index] ?? []
                    onPicked: (index, flag) => ctl.onValueChanged(position.index, index, flag)
                }
            }
        }
    }

    // Made again on every load, so that a reset shows in the fields.
    Repeater {
        model: [ctl.generation]

        FltRangeInt {
            id: hits
            required property int modelData
            objectName: "hitRange"
            width: root.width
            label: "命中个数"
            range: Object.assign({}, ctl.range)
            onEdited: {
                if (ctl && hits.modelData === ctl.generation)
                    ctl.setRange(hits.range.n, hits.range.x);
            }
        }
    }

    KeepDeleteWidget {
        width: root.width
        value: ctl.deleting
        onChosen: value => ctl.onKeepChange(value)
    }
}
