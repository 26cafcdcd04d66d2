pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// The real-range editor: the condition's title between the two bounds (an entry that is no
// number is 0) and the keep/delete switch; above them, why the page's odds gave no default
// range when they gave none. The record lives in SpController.
Column {
    id: root

    required property ParamsController contract
    readonly property SpController controller: ctl

    width: parent ? parent.width : 400
    spacing: 6

    SpController {
        id: ctl
        contract: root.contract
    }

    Label {
        objectName: "notice"
        visible: ctl.notice !== ""
        width: root.width
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        text: ctl.notice
        color: "#f44336"
    }

    // Made again on every load, so that "默认设置" shows in the fields.
    Repeater {
        model: [ctl.generation]

        FltRangeDouble {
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
