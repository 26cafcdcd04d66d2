pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// The position-sum editor of the seven games: the positions (the game's count and quick
// picks), the sum range and the keep/delete switch. The record lives in QxcHzController; the
// checker and the range are made again at every load, so that "默认设置" shows at once.
Column {
    id: root

    required property ParamsController contract
    readonly property QxcHzController controller: ctl
    // The position checker on screen (made again at every load).
    property Item checker: null

    width: parent ? parent.width : 400
    spacing: 6

    QxcHzController {
        id: ctl
        contract: root.contract
    }

    EditorHeading {
        text: "⑴ 选择位置"
    }
    Repeater {
        model: [ctl.generation]
        onItemAdded: (index, item) => root.checker = item

        CcCheckWidget {
            required property int modelData
            objectName: "positionChecker"
            width: root.width
            count: ctl.positions
            quickPicks: ctl.quickPicks
            value: ctl.value
            onEdited: value => ctl.onChangeCcCheck(value)
        }
    }
    EditorHeading {
        text: "⑵ 计算范围"
    }
    Repeater {
        model: [ctl.generation]

        FltRangeInt {
            id: field
            required property int modelData
            objectName: "sumRange"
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
