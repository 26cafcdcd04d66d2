// Not bound: its sections' components are instantiated by Loaders, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import Kelto.App

// The "纵向 - 组数对比" editor: the positions, the codes of groups A and B, one hit row per
// hit count and the tolerance range. Its sections have no fixed key: they open again on every
// rebuild. The record lives in ZxDiffController.
Column {
    id: root

    required property ParamsController contract
    readonly property ZxDiffController controller: ctl

    width: parent ? parent.width : 400
    spacing: 6

    ZxDiffController {
        id: ctl
        contract: root.contract
    }

    ZxUnreadableTip {
        visible: ctl.unreadable
    }

    ExpansionWidget {
        objectName: "checkSection"
        title: "⑴ 计算位置"
        initiallyExpanded: true
        content: Component {
            ChoiceChipList {
                objectName: "positions"
                labels: ctl.titles
                flags: ctl.checks
                onSelect: (index, state) => ctl.onCheckChanged(index, state)
            }
        }
    }

    Repeater {
        model: [ctl.generation]
        Column {
            width: root.width
            spacing: 6
            FileCodeList {
                objectName: "filesA"
                width: root.width
                title: "⑵ A 组号码"
                list: ctl.filesA
                game: root.contract ? root.contract.game : 0
                picker: true
            }
            FileCodeList {
                objectName: "filesB"
                width: root.width
                title: "⑶ B 组号码"
                list: ctl.filesB
                game: root.contract ? root.contract.game : 0
                picker: true
            }
        }
    }

    ExpansionWidget {
        objectName: "hitSection"
        title: "⑷ A - B 参数"
        initiallyExpanded: true
        content: Component {
            ZxHitRows {
                controller: ctl
            }
        }
    }

    ExpansionWidget {
        objectName: "errorSection"
        title: "⑸ 容错"
        initiallyExpanded: true
        content: Component {
            ZxToleranceRange {
                controller: ctl
            }
        }
    }
}
