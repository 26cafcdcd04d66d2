// Not bound: its sections' components are instantiated by Loaders, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import Kelto.App

// The "纵向 - 组数" editor: the positions, the reference codes, one hit row per hit count
// ("连续", "组数") and the tolerance range. The record lives in ZxGroupController.
Column {
    id: root

    required property ParamsController contract
    readonly property ZxGroupController controller: ctl

    width: parent ? parent.width : 400
    spacing: 6

    ZxGroupController {
        id: ctl
        contract: root.contract
    }

    ZxUnreadableTip {
        visible: ctl.unreadable
    }

    ExpansionWidget {
        objectName: "checkSection"
        title: "⑴ 位置"
        storageKey: "zxzs_check"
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
        FileCodeList {
            objectName: "files"
            width: root.width
            title: "⑵ 号码"
            list: ctl.files
            game: root.contract ? root.contract.game : 0
            picker: true
        }
    }

    ExpansionWidget {
        objectName: "hitSection"
        title: "⑶ 参数"
        storageKey: "zxzs_hit"
        initiallyExpanded: true
        content: Component {
            ZxHitRows {
                controller: ctl
                firstLabel: "连续"
                secondLabel: "组数"
            }
        }
    }

    ExpansionWidget {
        objectName: "errorSection"
        title: "⑷ 容错"
        storageKey: "zxzs_error"
        initiallyExpanded: true
        content: Component {
            ZxToleranceRange {
                controller: ctl
            }
        }
    }
}
