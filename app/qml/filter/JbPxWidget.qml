pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// The "局部排序" editor: the position mode, the matches (with the sixteen quick picks), the
// rank range and the keep/delete switch. The record lives in JbPxController.
Column {
    id: root

    required property ParamsController contract
    readonly property JbPxController controller: ctl
    // The match checker on screen.
    property Item checker: null

    width: parent ? parent.width : 400
    spacing: 6

    JbPxController {
        id: ctl
        contract: root.contract
    }

    ZxUnreadableTip {
        visible: ctl.unreadable
    }
    PxTypeWidget {
        objectName: "pxType"
        width: root.width
        value: ctl.mode
        onChosen: value => ctl.onPxTypeChange(value)
    }
    EditorHeading {
        text: "⑵ 选择场次"
    }
    Repeater {
        model: [ctl.generation]
        onItemAdded: (index, item) => root.checker = item

        CcCheckWidget {
            required property int modelData
            objectName: "matchChecker"
            width: root.width
            count: 14
            quickPicks: ctl.quickPicks
            value: ctl.value
            onEdited: value => ctl.onChangeCcCheck(value)
        }
    }
    EditorHeading {
        text: "⑶ 赔序范围"
    }
    Repeater {
        model: [ctl.generation]

        FltRangeInt {
            id: field
            required property int modelData
            objectName: "rankRange"
            width: root.width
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
