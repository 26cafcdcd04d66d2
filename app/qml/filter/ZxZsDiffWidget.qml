// Not bound: SwipeDelegate instantiates its panes from components, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The "纵向 - 组数对比(新)" editor: the positions, the codes of groups A and B, the A/B rows
// ("新增条件" adds one; a row swiped aside, its context menu or Delete removes it by its
// identity) and the tolerance range. The record lives in ZxGroupDiffController.
Column {
    id: root

    required property ParamsController contract
    readonly property ZxGroupDiffController controller: ctl

    width: parent ? parent.width : 400
    spacing: 6

    ZxGroupDiffController {
        id: ctl
        contract: root.contract
    }

    ZxUnreadableTip {
        visible: ctl.unreadable
    }

    ExpansionWidget {
        objectName: "checkSection"
        title: "⑴ 位置"
        storageKey: "zxzs_check"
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
                picker: true
            }
            FileCodeList {
                objectName: "filesB"
                width: root.width
                title: "⑶ B 组号码"
                list: ctl.filesB
                game: root.contract ? root.contract.game : 0
                picker: true
            }
        }
    }

    ExpansionWidget {
        id: rowsSection
        objectName: "hitSection"
        title: "⑷ A - B 参数"
        storageKey: "zxzs_hit"
        initiallyExpanded: true
        trailing: Component {
            IconToolButton {
                objectName: "addRowButton"
                name: "add"
                tip: "新增条件"
                onClicked: ctl.doAdd()
            }
        }
        content: Component {
            Column {
                width: rowsSection.width
                Repeater {
                    model: ctl.rows

                    SwipeDelegate {
                        id: line
                        required property int index
                        required property var modelData
                        property int made: -1
                        readonly property string key: modelData.key
                        objectName: "co_" + key
                        width: rowsSection.width
                        padding: 6
                        topPadding: index > 0 ? 9 : 6
                        focusPolicy: Qt.StrongFocus
                        Component.onCompleted: made = ctl.generation
                        swipe.onCompleted: ctl.onRemove(line.key)
                        Keys.onDeletePressed: ctl.onRemove(line.key)

                        function fresh() {
                            return line.made === ctl.generation;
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
                                onTriggered: ctl.onRemove(line.key)
                            }
                        }

                        swipe.left: SlideBackgroundRename {
                            width: line.width
                            height: line.height
                        }
                        swipe.right: SlideBackgroundDelete {
                            width: line.width
                            height: line.height
                        }

                        background: Rectangle {
                            color: line.visualFocus ? Qt.rgba(0.5, 0.5, 0.5, 0.18) : (Theme.dark ? "#424242" : "#ffffff")
                            Rectangle {
                                visible: line.index > 0
                                width: parent.width
                                height: 1
                                color: Qt.rgba(0.5, 0.5, 0.5, 0.25)
                            }
                        }

                        contentItem: ZxGroupHitDiffEdit {
                            row: line.modelData
                            positions: ctl.flagCount
                            onSideHit: (side, h) => ctl.setSideHit(line.key, side, h)
                            onSideRange: (side, range) => {
                                if (line.fresh())
                                    ctl.setSideRange(line.key, side, range.n, range.x);
                            }
                            onDiffRange: range => {
                                if (line.fresh())
                                    ctl.setDiffRange(line.key, range.n, range.x);
                            }
                        }
                    }
                }
            }
        }
    }

    ExpansionWidget {
        objectName: "errorSection"
        title: "⑸ 容错"
        storageKey: "zxzs_error"
        initiallyExpanded: true
        content: Component {
            ZxToleranceRange {
                controller: ctl
            }
        }
    }
}
