// Not bound: its sections' components are instantiated by Loaders, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import Kelto.App

// The keno "命中分布" editor: the media files, one hit row per hit count ("匹配个数",
// "容错个数") and the tolerance ("超匹配", "超容错"). Keno compares every position, so no
// position chips. The record lives in MzFbKl8Controller.
Column {
    id: root

    required property ParamsController contract
    readonly property MzFbKl8Controller controller: ctl

    width: parent ? parent.width : 400
    spacing: 6

    MzFbKl8Controller {
        id: ctl
        contract: root.contract
    }

    ZxUnreadableTip {
        visible: ctl.unreadable
    }

    Repeater {
        model: [ctl.generation]
        FileCodeList {
            objectName: "files"
            width: root.width
            title: "⑴ 媒体文件"
            list: ctl.files
            game: root.contract ? root.contract.game : 0
            picker: true
        }
    }

    ExpansionWidget {
        objectName: "hitSection"
        title: "⑵ 命中个数"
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
        title: "⑶ 容错"
        storageKey: "mzfb_err"
        initiallyExpanded: true
        content: Component {
            ZxErrorRanges {
                controller: ctl
            }
        }
    }
}
