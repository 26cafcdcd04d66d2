// Not bound: its sections' components are instantiated by Loaders, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelto.App

// The "命中分布 - 批量" editor: the defaults new conditions are made from (the one-condition
// switch, positions, hit rows, tolerance) with the import buttons, the list of conditions
// (each swiped away, or removed from its context menu or with Delete) and the overall
// tolerance. The record lives in MzFbPlController.
Column {
    id: root

    required property ParamsController contract
    readonly property MzFbPlController controller: ctl

    width: parent ? parent.width : 400
    spacing: 6

    MzFbPlController {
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
                spacing: 3
                SwitchDelegate {
                    objectName: "mulFileSwitch"
                    width: parent.width
                    text: "导入多文件仅加一个条件"
                    checked: ctl.mulFile
                    onToggled: ctl.onChangeMulFile(checked)
                }
                ExpansionWidget {
                    id: positions
                    width: parent.width
                    title: "计算位置"
                    content: Component {
                        ChoiceChipList {
                            objectName: "positions"
                            width: positions.width
                            labels: ctl.titles
                            flags: ctl.checks
                            onSelect: (index, state) => ctl.onCheckChanged(index, state)
                        }
                    }
                }
                ExpansionWidget {
                    id: hits
                    objectName: "defaultHits"
                    width: parent.width
                    title: "命中个数"
                    content: Component {
                        ZxHitRows {
                            width: hits.width
                            controller: ctl
                            firstLabel: "匹配个数"
                            secondLabel: "容错个数"
                        }
                    }
                }
                ExpansionWidget {
                    id: tolerance
                    width: parent.width
                    title: "容错范围"
                    content: Component {
                        FltRangeTwo {
                            id: ranges
                            width: tolerance.width
                            error: JSON.parse(JSON.stringify(ctl.defaultError))
                            onEdited: ctl.setDefaultError(error.e.n, error.e.x, error.s.n, error.s.x)
                        }
                    }
                }
            }
        }
    }

    ExpansionWidget {
        id: list
        objectName: "entriesSection"
        title: "⑵ 条件列表"
        initiallyExpanded: true
        content: Component {
            Column {
                width: list.width
                Label {
                    visible: ctl.entries.length === 0
                    width: parent.width
                    padding: 9
                    horizontalAlignment: Text.AlignHCenter
                    opacity: 0.6
                    text: "导入号码文件以添加条件"
                }
                Repeater {
                    model: ctl.entries
                    SwipeDelegate {
                        id: line
                        required property int index
                        required property var modelData
                        objectName: "entry" + index
                        width: list.width
                        padding: 0
                        focusPolicy: Qt.StrongFocus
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
                        contentItem: MzFbPlGroupHitEdit {
                            objectName: "entryEdit"
                            controller: ctl
                            index: line.index
                            entry: line.modelData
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
        content: Component {
            ZxToleranceRange {
                width: overall.width
                controller: ctl
            }
        }
    }
}
