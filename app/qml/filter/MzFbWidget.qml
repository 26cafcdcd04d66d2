// Not bound: its sections' components are instantiated by Loaders, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import Kelto.App

// The football pools' "命中分布" editor: the positions compared, the media files, one hit row
// per hit count ("匹配个数", "容错个数") and the tolerance ("超匹配", "超容错"). The record
// lives in MzFbController.
Column {
    id: root

    required property ParamsController contract
    readonly property MzFbController controller: ctl

    width: parent ? parent.width : 400
    spacing: 6

    MzFbController {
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
        FileCodeList {
            objectName: "files"
            width: root.width
            title: "⑵ 媒体文件"
            list: ctl.files
            game: root.contract ? root.contract.game : 0
        }
    }

    ExpansionWidget {
        objectName: "hitSection"
        title: "⑶ 命中个数"
        storageKey: "mzfb_hit"
        initiallyExpanded: true
        content: Component {
            ZxHitRows {
                controller: ctl
                firstLabel: "匹配个数"
                secondLabel: "容错个数"
            }
        }
    }

    ExpansionWidget {
        objectName: "errorSection"
        title: "⑷ 容错"
        storageKey: "mzfb_err"
        initiallyExpanded: true
        content: Component {
            ZxErrorRanges {
                controller: ctl
            }
        }
    }
}
