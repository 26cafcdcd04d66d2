// Not bound: its sections' components are instantiated by Loaders, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import Kelto.App

// The "平均命中" editor: the default ranges and the one-row switch (both kept between
// openings) with the import buttons, the rows (swiped away, or removed from the context menu
// or with Delete) and the tolerance. The record lives in PjMzController.
Column {
    id: root

    required property ParamsController contract
    readonly property PjMzController controller: ctl

    width: parent ? parent.width : 400
    spacing: 6

    PjMzController {
        id: ctl
        contract: root.contract
        onMessage: text => Helpers.showMsg(root, text)
    }

    ZxUnreadableTip {
        visible: ctl.unreadable
    }

    ExpansionWidget {
        id: defaults
        objectName: "defaultsSection"
        title: "⑴ 默认参数"
        initiallyExpanded: true
        trailing: Component {
            SfcImportButtons {
                controller: ctl
            }
        }
        content: Component {
            Column {
                width: defaults.width
                Repeater {
                    model: [ctl.defaultsGeneration]
                    FltRangeDoubleTwo {
                        id: ranges
                        required property int modelData
                        objectName: "defaultRanges"
                        width: defaults.width
                        range: JSON.parse(JSON.stringify(ctl.defaultRange))
                        onEdited: {
                            if (ranges.modelData === ctl.defaultsGeneration)
                                ctl.setDefaultRange(range.e.n, range.e.x, range.s.n, range.s.x);
                        }
                    }
                }
                SwitchDelegate {
                    objectName: "mulFileSwitch"
                    width: parent.width
                    text: "多文件导入仅增加一个条件"
                    checked: ctl.mulFile
                    onToggled: ctl.onChangeMulFile(checked)
                }
            }
        }
    }

    ExpansionWidget {
        id: list
        objectName: "rowsSection"
        title: "⑵ 条件列表"
        initiallyExpanded: true
        content: Component {
            Column {
                width: list.width
                Repeater {
                    model: ctl.rows
                    SwipeDelegate {
                        id: line
                        required property int index
                        required property var modelData
                        property int made: -1
                        objectName: "row" + index
                        width: list.width
                        padding: 0
                        focusPolicy: Qt.StrongFocus
                        Component.onCompleted: made = ctl.revision
                        swipe.onCompleted: ctl.remove(line.index)
                        Keys.onDeletePressed: ctl.remove(line.index)
                        swipe.right: SlideBackgroundDelete {
                            width: line.width
                            height: line.height
                        }
                        swipe.left: SlideBackgroundDelete {
                            width: line.width
                            height: line.height
                        }
                        TapHandler {
                            acceptedButtons: Qt.RightButton
                            onTapped: menu.popup()
                        }
                        Menu {
                            id: menu
                            MenuItem {
                                objectName: "deleteItem"
                                text: "删除"
                                onTriggered: ctl.remove(line.index)
                            }
                        }
                        contentItem: PjMzGroupHitEdit {
                            row: line.modelData
                            onEdited: r => {
                                if (line.made === ctl.revision)
                                    ctl.setRowRange(line.index, r.e.n, r.e.x, r.s.n, r.s.x);
                            }
                        }
                    }
                }
            }
        }
    }

    ExpansionWidget {
        id: overall
        objectName: "toleranceSection"
        title: "⑶ 容错"
        initiallyExpanded: true
        content: Component {
            ZxToleranceRange {
                width: overall.width
                controller: ctl
            }
        }
    }
}
