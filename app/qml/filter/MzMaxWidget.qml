import QtQuick
import QtQuick.Controls
import Kelto.App

// The "命中最大" editor: the positions, the reference files, the statistic ("最大命中" or
// "最大命中个数") and its range. The record lives in MzMaxController; "默认设置" works.
Column {
    id: root

    required property ParamsController contract
    readonly property MzMaxController controller: ctl

    width: parent ? parent.width : 400
    spacing: 6

    MzMaxController {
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
                objectName: "files"
                width: root.width
                title: "⑵ 号码文件"
                list: ctl.files
                game: root.contract ? root.contract.game : 0
            }
        }
    }

    EditorHeading {
        text: "⑶ 计算方式"
    }
    TrueFalseWidget {
        objectName: "countChoice"
        width: root.width
        value: ctl.count
        trueText: "最大命中个数"
        falseText: "最大命中"
        onChosen: v => ctl.onCheckCountChanged(v)
    }

    EditorHeading {
        objectName: "rangeHeading"
        text: "⑷ 最大命中" + (ctl.count ? "个数" : "")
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
