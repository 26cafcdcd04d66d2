// Not bound: its section's component is instantiated by a Loader, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import Kelto.App

// The "同对同错" editor: the positions, media A and B, the counting mode and the count range.
// The record lives in TdTcController.
Column {
    id: root

    required property ParamsController contract
    readonly property TdTcController controller: ctl

    width: parent ? parent.width : 400
    spacing: 6

    TdTcController {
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
                title: "⑵ 媒体A"
                list: ctl.filesA
                game: root.contract ? root.contract.game : 0
                picker: true
            }
            FileCodeList {
                objectName: "filesB"
                width: root.width
                title: "⑶ 媒体B"
                list: ctl.filesB
                game: root.contract ? root.contract.game : 0
                picker: true
            }
        }
    }
    EditorHeading {
        text: "⑷ 计算方式"
    }
    TdTcRadioWidget {
        objectName: "tdtcType"
        width: root.width
        value: ctl.mode
        onChosen: value => ctl.onTypeChanged(value)
    }
    ExpansionWidget {
        objectName: "countSection"
        title: "⑸ 计数范围"
        storageKey: "fzmz_hit"
        initiallyExpanded: true
        content: Component {
            Column {
                spacing: 4
                SfcHitRange {
                    controller: ctl
                }
                Label {
                    objectName: "countHint"
                    width: parent ? parent.width : implicitWidth
                    text: "🔔 N组对比媒体最大值为N*14"
                    font.pixelSize: 12
                    opacity: 0.75
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
