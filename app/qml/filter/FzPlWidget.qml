pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// The "赔率和 - 选场次" and "赔率积 - 选场次" editor: the position mode, the matches (with the
// sixteen quick picks), the real range of the odds sum or product and the keep/delete switch.
// The record lives in PlFzController.
Column {
    id: root

    required property ParamsController contract
    readonly property PlFzController controller: ctl
    // The match checker on screen.
    property Item checker: null

    width: parent ? parent.width : 400
    spacing: 6

    PlFzController {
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
        text: "⑶ 计算范围"
    }
    Repeater {
        model: [ctl.generation]

        FltRangeDouble {
            id: field
            required property int modelData
            objectName: "oddsRange"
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
