pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// The whole-range editor: the condition's title between the two bounds, kept in order, and
// the keep/delete switch. The record lives in HzRangeController.
Column {
    id: root

    required property ParamsController contract
    readonly property HzRangeController controller: ctl

    width: parent ? parent.width : 400
    spacing: 6

    HzRangeController {
        id: ctl
        contract: root.contract
    }

    // Made again on every load, so that "默认设置" shows in the fields.
    Repeater {
        model: [ctl.generation]

        FltRangeInt {
            id: field
            required property int modelData
            objectName: "range"
            width: root.width
            label: ctl.title
            range: Object.assign({}, ctl.range)
            onEdited: {
                if (ctl && field.modelData === ctl.generation)
                    ctl.setRange(field.range.n, field.range.x);
            }
        }
    }

    KeepDeleteWidget {
        width: root.width
        value: ctl.deleting
        onChosen: value => ctl.onKeepChange(value)
    }
}
