// Not bound: its sections' components are instantiated by Loaders, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The "纵向 - 连续" editor: the positions compared, the reference files, one hit row per hit
// count ("匹配范围", "容错范围") and the tolerance ("超匹配", "超容错"). The record lives in
// ZxLxController.
Column {
    id: root

    required property ParamsController contract
    readonly property ZxLxController controller: ctl

    width: parent ? parent.width : 400
    spacing: 6

    ZxLxController {
        id: ctl
        contract: root.contract
    }

    ZxUnreadableTip {
        visible: ctl.unreadable
    }

    ExpansionWidget {
        objectName: "checkSection"
        title: "⑴ 计算位置"
        storageKey: "zxlx_check"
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
            title: "⑵ 媒体号码"
            list: ctl.files
            game: root.contract ? root.contract.game : 0
            picker: true
        }
    }

    ExpansionWidget {
        objectName: "hitSection"
        title: "⑶ 最大连续"
        storageKey: "zxlx_hit"
        initiallyExpanded: true
        content: Component {
            ZxHitRows {
                controller: ctl
                firstLabel: "匹配范围"
                secondLabel: "容错范围"
            }
        }
    }

    ExpansionWidget {
        objectName: "errorSection"
        title: "⑷ 容错"
        storageKey: "zxlx_error"
        initiallyExpanded: true
        content: Component {
            ZxErrorRanges {
                controller: ctl
            }
        }
    }
}
