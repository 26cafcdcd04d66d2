import QtQuick
import QtQuick.Controls
import Kelto.App

// The "命中最大 - 对比" editor: the positions, files A and B, the statistic compared as A
// minus B and the range of the difference. The record lives in MzMaxDiffController.
Column {
    id: root

    required property ParamsController contract
    readonly property MzMaxDiffController controller: ctl

    width: parent ? parent.width : 400
    spacing: 6

    MzMaxDiffController {
        id: ctl
        contract: root.contract
    }

    ZxUnreadableTip {
        visible: ctl.unreadable
    }

    EditorHeading {
        text: "⑴ 计算位置"
    }
    ChoiceChipList {
        objectName: "positions"
        width: root.width
        labels: ctl.titles
        flags: ctl.checks
        onSelect: (index, state) => ctl.onCheckChanged(index, state)
    }

    Repeater {
        model: [ctl.generation]
        Column {
            width: root.width
            spacing: 6
            FileCodeList {
                objectName: "filesA"
                width: root.width
                title: "⑵ 号码文件A"
                list: ctl.filesA
                game: root.contract ? root.contract.game : 0
            }
            FileCodeList {
                objectName: "filesB"
                width: root.width
                title: "⑶ 号码文件B"
                list: ctl.filesB
                game: root.contract ? root.contract.game : 0
            }
        }
    }

    EditorHeading {
        text: "⑷ 计算方式"
    }
    TrueFalseWidget {
        objectName: "countChoice"
        width: root.width
        value: ctl.count
        trueText: "最大命中个数差"
        falseText: "最大命中差"
        onChosen: v => ctl.onCheckCountChanged(v)
    }

    EditorHeading {
        objectName: "rangeHeading"
        text: "⑸ 差值范围"
    }
    Repeater {
        model: [ctl.generation]
        FltRange {
            id: field
            required property int modelData
            objectName: "range"
            width: root.width
            range: Object.assign({}, ctl.range)
            onEdited: {
                if (field.modelData === ctl.generation)
                    ctl.setRange(field.range.n, field.range.x);
            }
        }
    }
}
