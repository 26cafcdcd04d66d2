// Not bound: its sections' components are instantiated by Loaders, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelto.App

// The "平均命中 - 对比" editor: the default ranges (kept between openings) and the adding
// mode ("自定义" from the groups A and B, or pairs of imported files), the rows and the
// tolerance. The record lives in PjMzDiffController.
Column {
    id: root

    required property ParamsController contract
    readonly property PjMzDiffController controller: ctl

    width: parent ? parent.width : 400
    spacing: 6

    PjMzDiffController {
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
        content: Component {
            Column {
                width: defaults.width
                spacing: 3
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
                RowLayout {
                    width: defaults.width
                    spacing: 6
                    Label {
                        leftPadding: 12
                        text: "条件添加方式"
                    }
                    RadioChoiceChipList {
                        objectName: "modeChoice"
                        Layout.fillWidth: true
                        labels: ["自定义", "全对比", "顺序对比", "奇偶对比"]
                        selected: ctl.mode
                        onSelect: index => ctl.onChangeAddGroupValue(index)
                    }
                }
                FileCodeList {
                    objectName: "groupA"
                    visible: ctl.mode === 0
                    width: defaults.width
                    title: " A 组号码"
                    list: ctl.groupA
                    game: root.contract ? root.contract.game : 0
                }
                FileCodeList {
                    objectName: "groupB"
                    visible: ctl.mode === 0
                    width: defaults.width
                    title: " B 组号码"
                    list: ctl.groupB
                    game: root.contract ? root.contract.game : 0
                }
            }
        }
    }

    ExpansionWidget {
        id: list
        objectName: "rowsSection"
        title: "⑵ 条件列表"
        initiallyExpanded: true
        trailing: Component {
            Row {
                IconToolButton {
                    objectName: "cleanButton"
                    visible: ctl.rows.length > 0
                    name: "clear"
                    tip: "清空条件"
                    onClicked: ctl.clean()
                }
                IconToolButton {
                    objectName: "addRowButton"
                    visible: ctl.mode === 0
                    name: "add"
                    tip: "添加条件"
                    onClicked: ctl.addParams0()
                }
                SfcImportButtons {
                    visible: ctl.mode !== 0
                    controller: ctl
                }
            }
        }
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
                        contentItem: PjMzDiffGroupHitEdit {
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
