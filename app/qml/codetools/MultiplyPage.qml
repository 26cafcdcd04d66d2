pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// "倍投计算器": for a game and play, the multiple of every issue that keeps the profit rate of
// the whole plan at or above the target. A number field commits its text on Enter, when it
// loses the focus and before "计算" plans; a text out of the field's range is not used (the
// field shows the value the plan uses again) and a notice names the field's range. The inputs
// are kept on this machine; nothing is sent to the server.
BaseWidget {
    id: root

    title: "倍投计算器"
    model: MultiplyModel {
        id: planModel
        onMessage: text => Helpers.showNotification(root, text, 3)
    }
    onModelReady: planModel.init()

    readonly property MultiplyModel plan: planModel

    // A number field of the plan bound to the model field `key`.
    component PlanField: TextField {
        id: field
        required property string key
        readonly property int value: root.plan[key]
        objectName: "field_" + key
        implicitWidth: 96
        horizontalAlignment: TextInput.AlignRight
        inputMethodHints: Qt.ImhDigitsOnly
        selectByMouse: true
        text: String(value)
        // Hands a changed text to the plan, then shows the value the plan uses.
        function commit() {
            if (text !== String(value))
                root.plan.submit(key, text);
            text = Qt.binding(() => String(field.value));
        }
        onAccepted: commit()
        onActiveFocusChanged: {
            if (!activeFocus)
                commit();
        }
    }

    component Unit: Label {
        font.pixelSize: 14
    }

    ModelIndicator {
        anchors.centerIn: parent
        visible: !root.plan.ready
        model: root.plan
    }

    PageScroll {
        id: scroll
        objectName: "scroll"
        anchors.fill: parent
        visible: root.plan.ready
        spacing: 10

        Item {
            width: 1
            height: 2
        }

        CardBox {
            leftPadding: 12
            rightPadding: 12
            topPadding: 8
            bottomPadding: 8
            width: parent.width
            ColumnLayout {
                width: parent.width
                spacing: 6
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    ComboBox {
                        objectName: "lotBox"
                        Layout.fillWidth: true
                        model: root.plan.lotMenuItems
                        currentIndex: root.plan.lotMenuItems.indexOf(root.plan.selectedLotValue)
                        onActivated: index => root.plan.changeSelectedLotValue(root.plan.lotMenuItems[index])
                    }
                    ComboBox {
                        objectName: "levelBox"
                        Layout.fillWidth: true
                        model: root.plan.lvMenuItems
                        currentIndex: root.plan.lvMenuItems.indexOf(root.plan.selectedLotLevel)
                        onActivated: index => root.plan.changeSelectedLotBonus(root.plan.lvMenuItems[index])
                    }
                }
                GridLayout {
                    Layout.fillWidth: true
                    columns: root.width >= 640 ? 6 : 3
                    columnSpacing: 8
                    rowSpacing: 2
                    Repeater {
                        model: [["单注奖金", "oneBonus", "元"], ["投注注数", "buyNum", "注"], ["投注期数", "buyIssue", "期"],
                            ["起始倍数", "startMul", "倍"], ["已经投入", "hasBuy", "元"]]
                        RowLayout {
                            required property var modelData
                            Layout.columnSpan: 3
                            spacing: 6
                            Label {
                                Layout.preferredWidth: 64
                                text: parent.modelData[0]
                            }
                            PlanField {
                                key: parent.modelData[1]
                            }
                            Unit {
                                text: parent.modelData[2]
                            }
                        }
                    }
                }
            }
        }

        CardBox {
            leftPadding: 12
            rightPadding: 12
            topPadding: 8
            bottomPadding: 8
            width: parent.width
            ColumnLayout {
                width: parent.width
                spacing: 2
                ButtonGroup {
                    id: modes
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: 4
                    RadioButton {
                        objectName: "mode0"
                        text: "每期收益率不低于"
                        ButtonGroup.group: modes
                        checked: root.plan.profitMode === 0
                        onToggled: if (checked) root.plan.changeProfit(0)
                    }
                    PlanField {
                        key: "profitValue"
                    }
                    Unit {
                        height: 40
                        verticalAlignment: Text.AlignVCenter
                        text: "%"
                    }
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: 4
                    RadioButton {
                        objectName: "mode1"
                        text: "分段收益率"
                        ButtonGroup.group: modes
                        checked: root.plan.profitMode === 1
                        onToggled: if (checked) root.plan.changeProfit(1)
                    }
                    Unit {
                        height: 40
                        verticalAlignment: Text.AlignVCenter
                        text: "   前"
                    }
                    PlanField {
                        key: "profitIssue"
                    }
                    Unit {
                        height: 40
                        verticalAlignment: Text.AlignVCenter
                        text: "期"
                    }
                    PlanField {
                        key: "profitValue1"
                    }
                    Unit {
                        height: 40
                        verticalAlignment: Text.AlignVCenter
                        text: "%"
                    }
                    Unit {
                        height: 40
                        verticalAlignment: Text.AlignVCenter
                        text: " 之后"
                    }
                    PlanField {
                        key: "profitValue2"
                    }
                    Unit {
                        height: 40
                        verticalAlignment: Text.AlignVCenter
                        text: "%"
                    }
                }
            }
        }

        Button {
            objectName: "calcButton"
            anchors.horizontalCenter: parent.horizontalCenter
            highlighted: true
            text: "计算"
            icon.source: ""
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            contentItem: Row {
                spacing: 6
                Icon {
                    name: "calculator"
                    size: 18
                    color: Theme.textOn(Theme.accent)
                    anchors.verticalCenter: parent.verticalCenter
                }
                Label {
                    text: "计算"
                    color: Theme.textOn(Theme.accent)
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            onClicked: {
                // The field being edited commits its text as it loses the focus, before the plan.
                forceActiveFocus();
                root.plan.calc();
            }
        }

        CardBox {
            leftPadding: 12
            rightPadding: 12
            topPadding: 8
            bottomPadding: 8
            objectName: "overflowNotice"
            visible: root.plan.overflow
            width: parent.width
            Label {
                objectName: "overflowText"
                width: parent.width
                wrapMode: Text.Wrap
                textFormat: Text.StyledText
                text: "在第 <b><font color=\"" + Theme.primary + "\">" + (root.plan.rowCount + 1)
                      + "</font></b> 期倍数已不适合投注，建议重新设置参数！"
            }
        }

        Flickable {
            id: table
            objectName: "planTable"
            visible: root.plan.rowCount > 0
            width: parent.width
            height: grid.implicitHeight
            contentWidth: Math.max(width, grid.implicitWidth)
            contentHeight: grid.implicitHeight
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.horizontal: ScrollBar {}

            Column {
                id: grid
                x: Math.max(0, (table.width - implicitWidth) / 2)
                readonly property var heads: ["期数", "投入倍数", "本期投入", "累计投入", "本期奖金", "累计收益", "收益率(%)"]
                readonly property var keys: ["issue", "mul", "cost", "totalCost", "bonus", "gain", "rate"]
                Row {
                    Repeater {
                        model: grid.heads
                        Label {
                            required property string modelData
                            width: 84
                            height: 30
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font.weight: Font.Medium
                            text: modelData
                        }
                    }
                }
                Repeater {
                    model: root.plan.items
                    Rectangle {
                        id: planRow
                        required property var modelData
                        required property int index
                        objectName: "planRow" + index
                        // The row's cells joined by ", ".
                        readonly property string rowText: grid.keys.map(k => String(modelData[k])).join(", ")
                        width: 7 * 84
                        height: 26
                        color: index % 2 ? (Theme.dark ? Qt.rgba(1, 1, 1, 0.04) : Qt.rgba(0, 0, 0, 0.03)) : "transparent"
                        Row {
                            Repeater {
                                model: grid.keys
                                Label {
                                    required property string modelData
                                    width: 84
                                    height: 26
                                    horizontalAlignment: Text.AlignHCenter
                                    verticalAlignment: Text.AlignVCenter
                                    text: String(planRow.modelData[modelData])
                                }
                            }
                        }
                    }
                }
            }
        }

        CardBox {
            leftPadding: 12
            rightPadding: 12
            topPadding: 8
            bottomPadding: 8
            visible: root.plan.rowCount > 0
            width: parent.width
            MarkdownText {
                width: parent.width
                markdown: "🔔 **本期投入**：为了满足利润设置的条件,当前期需要投入的金额.\n\n"
                          + "**累计投入**：在当前期(含历史期)已经投入的总金额.\n\n"
                          + "**累计收益**：中奖的理论奖金 - 累计投入\n\n"
                          + "**收益率**：累计收益 / 累计投入."
            }
        }

        Item {
            width: 1
            height: 12
        }
    }
}
