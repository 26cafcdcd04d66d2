// Not bound: its section's component is instantiated by a Loader, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import Kelto.App

// The "超级媒体" editor: the media files, whose "录入号码" and taps on a one-line entry edit a
// media line in showMtPicker, and the tolerance ("超匹配", "超容错"). The positions are not
// shown. The record lives in MtFbController.
Column {
    id: root

    required property ParamsController contract
    readonly property MtFbController controller: ctl

    width: parent ? parent.width : 400
    spacing: 6

    MtFbController {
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
            picker: (item, game, text) => MtDialogs.showMtPicker(item, game, text)
        }
    }

    ExpansionWidget {
        id: errorSection
        objectName: "errorSection"
        title: "⑵ 容错"
        storageKey: "mtfb_err"
        initiallyExpanded: true
        content: Component {
            Item {
                width: errorSection.width
                implicitHeight: column.implicitHeight
                Column {
                    id: column
                    width: parent.width
                    Repeater {
                        model: [ctl.generation]
                        FltRangeTwo {
                            id: ranges
                            required property int modelData
                            objectName: "errorRanges"
                            width: column.width
                            error: {
                                const e = ctl.error;
                                return { e: { n: e.e.n, x: e.e.x }, s: { n: e.s.n, x: e.s.x } };
                            }
                            onEdited: {
                                if (ranges.modelData === ctl.generation)
                                    ctl.setError(error.e.n, error.e.x, error.s.n, error.s.x);
                            }
                        }
                    }
                }
            }
        }
    }
}
