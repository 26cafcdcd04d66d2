// Not bound: its sections' components are instantiated by Loaders, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import Kelto.App

// The "命中对比" editor: the positions, the groups A and B, one A/B hit row per pair of
// counts and the tolerance. The record lives in MzDiffController.
Column {
    id: root

    required property ParamsController contract
    readonly property MzDiffController controller: ctl

    width: parent ? parent.width : 400
    spacing: 6

    MzDiffController {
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
            }
            FileCodeList {
                objectName: "filesB"
                width: root.width
                title: "⑶ B 组号码"
                list: ctl.filesB
                game: root.contract ? root.contract.game : 0
            }
        }
    }

    ExpansionWidget {
        id: hitSection
        objectName: "hitSection"
        title: "⑷ A - B 参数"
        initiallyExpanded: true
        content: Component {
            Column {
                width: hitSection.width
                Repeater {
                    model: ctl.rows
                    MzGroupHitEdit {
                        id: edit
                        required property int index
                        required property var modelData
                        property int made: -1
                        objectName: "hitRow" + index
                        width: hitSection.width
                        row: modelData
                        hitCount: ctl.rows.length
                        Component.onCompleted: made = ctl.generation
                        onToggled: on => ctl.setRowActive(edit.index, on)
                        onHitChosen: (side, count) => ctl.setRowHit(edit.index, side, count)
                        onRangesEdited: e => {
                            if (edit.made === ctl.generation)
                                ctl.setRowRange(edit.index, e.e.n, e.e.x, e.s.n, e.s.x);
                        }
                    }
                }
            }
        }
    }

    ExpansionWidget {
        id: errorSection
        objectName: "errorSection"
        title: "⑸ 容错"
        storageKey: "mzfb_err"
        initiallyExpanded: true
        content: Component {
            Column {
                width: errorSection.width
                Repeater {
                    model: [ctl.generation]
                    FltRangeTwo {
                        id: ranges
                        required property int modelData
                        objectName: "errorRanges"
                        width: errorSection.width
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
