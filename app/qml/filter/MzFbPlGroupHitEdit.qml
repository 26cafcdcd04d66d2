// Not bound: its sections' components are instantiated by Loaders, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import Kelto.App

// One condition of "命中分布 - 批量": a block titled with its number and file names, closed
// at first, holding its hit rows ("命中个数") and its tolerance ("容错"). Edits go to the
// controller in place; the rows are shown from a copy kept here.
ExpansionWidget {
    id: root

    required property MzFbPlController controller
    required property int index
    // {title, rows, error}.
    required property var entry
    property var rows: []
    // The tolerance shown, edited in place.
    property var error: null
    readonly property int made: _made
    property int _made: -1

    function fresh() {
        return root._made === root.controller.revision;
    }

    title: entry.title
    initiallyExpanded: false
    Component.onCompleted: {
        root.rows = root.entry.rows;
        root.error = JSON.parse(JSON.stringify(root.entry.error));
        root._made = root.controller.revision;
    }

    content: Component {
        Column {
            width: root.width
            spacing: 3

            ExpansionWidget {
                id: hits
                width: parent.width
                title: "命中个数"
                content: Component {
                    Column {
                        width: hits.width
                        Repeater {
                            model: root.rows
                            ZxGroupHitEdit {
                                id: edit
                                required property int index
                                required property var modelData
                                objectName: "entryRow" + index
                                width: hits.width
                                row: modelData
                                hitCount: root.rows.length
                                firstLabel: "匹配个数"
                                secondLabel: "容错个数"
                                function keep(change) {
                                    const copy = root.rows.slice();
                                    copy[edit.index] = Object.assign({}, copy[edit.index], change);
                                    root.rows = copy;
                                }
                                onToggled: on => {
                                    if (!root.fresh())
                                        return;
                                    root.controller.setEntryRowActive(root.index, edit.index, on);
                                    keep({ c: on });
                                }
                                onHitChosen: h => {
                                    if (!root.fresh())
                                        return;
                                    root.controller.setEntryRowHit(root.index, edit.index, h);
                                    keep({ id: h });
                                }
                                onRangesEdited: e => {
                                    if (!root.fresh())
                                        return;
                                    root.controller.setEntryRowRange(root.index, edit.index, e.e.n, e.e.x, e.s.n, e.s.x);
                                    const copy = root.rows.slice();
                                    copy[edit.index].e = { n: e.e.n, x: e.e.x };
                                    copy[edit.index].s = { n: e.s.n, x: e.s.x };
                                }
                            }
                        }
                    }
                }
            }

            ExpansionWidget {
                id: tolerance
                width: parent.width
                title: "容错"
                content: Component {
                    FltRangeTwo {
                        id: ranges
                        width: tolerance.width
                        error: root.error
                        onEdited: {
                            if (root.fresh())
                                root.controller.setEntryError(root.index, error.e.n, error.e.x, error.s.n, error.s.x);
                        }
                    }
                }
            }
        }
    }
}
