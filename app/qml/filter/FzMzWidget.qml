import QtQuick
import QtQuick.Controls
import Kelto.App

// The "峰值命中" editor: the positions counted, the reference files and the peak range. The
// record lives in FzMzController.
Column {
    id: root

    required property ParamsController contract
    readonly property FzMzController controller: ctl

    width: parent ? parent.width : 400
    spacing: 6

    FzMzController {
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
        FileCodeList {
            objectName: "files"
            width: root.width
            title: "⑵ 号码文件"
            list: ctl.files
            game: root.contract ? root.contract.game : 0
            picker: true
        }
    }
    EditorHeading {
        text: "⑶ 峰值范围"
    }
    SfcHitRange {
        controller: ctl
    }
}
