import QtQuick
import QtQuick.Controls
import Kelto.App

// The "峰值命中 - 对比" editor: the positions, file sets A and B and the range of the peak
// against A minus the peak against B. The record lives in FzMzDiffController.
Column {
    id: root

    required property ParamsController contract
    readonly property FzMzDiffController controller: ctl

    width: parent ? parent.width : 400
    spacing: 6

    FzMzDiffController {
        id: ctl
        contract: root.contract
    }

    ZxUnreadableTip {
        visible: ctl.unreadable
    }
    SfcPositions {
        controller: ctl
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
                picker: true
            }
            FileCodeList {
                objectName: "filesB"
                width: root.width
                title: "⑶ 号码文件B"
                list: ctl.filesB
                game: root.contract ? root.contract.game : 0
                picker: true
            }
        }
    }
    EditorHeading {
        text: "⑷ 差值范围"
    }
    SfcHitRange {
        controller: ctl
    }
}
