// Not bound: its components are instantiated by Loaders, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The end drawer of the trend tables, "自定义": the mark chips (the drawer stays open), the
// raised balls, the automatic size with the ball-size picker while it is off, and the quarter
// turn for a display stood on end. Every switch closes the drawer; Esc closes it.
Drawer {
    id: root

    property TableModel model: null
    readonly property alias sizePicker: sizePicker

    objectName: "tableDrawer"
    edge: Qt.RightEdge
    width: Math.min(340, (Overlay.overlay ? Overlay.overlay.width : 400) * 0.9)
    height: Overlay.overlay ? Overlay.overlay.height : 600
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.accent: Theme.accent
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    component MarkChip: Button {
        id: chip
        property color ball: "transparent"
        property string iconName
        property string tip
        checkable: true
        flat: !checked
        highlighted: checked
        focusPolicy: Qt.StrongFocus
        leftPadding: 6
        rightPadding: 10
        ToolTip.visible: tip !== "" && hovered
        ToolTip.delay: 400
        ToolTip.text: tip
        contentItem: RowLayout {
            spacing: 6
            CodeBall {
                visible: chip.iconName === ""
                ballWidth: 22
                ballHeight: 22
                circle: true
                elevation: 3
                color: chip.ball
                Layout.preferredWidth: 22
                Layout.preferredHeight: 22
            }
            Icon {
                visible: chip.iconName !== ""
                name: chip.iconName
                size: 20
                color: chip.Material.foreground
            }
            Label {
                text: chip.text
                font.pixelSize: 14
                color: chip._ink
            }
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight
        clip: true

        ColumnLayout {
            id: column
            width: parent.width
            spacing: 0

            KeltoDrawerHeader {
                Layout.fillWidth: true
                title: "自定义"
            }

            Label {
                Layout.leftMargin: 16
                Layout.topMargin: 12
                text: "标注选择"
                font.pixelSize: 15
            }

            Flow {
                id: chips
                objectName: "markChips"
                Layout.fillWidth: true
                Layout.margins: 10
                spacing: 3

                MarkChip {
                    objectName: "chipZlXL"
                    text: "斜连"
                    ball: "#795548"
                    checked: root.model ? root.model.showZlXL : false
                    onToggled: root.model.changeShowZlXL(checked)
                }
                MarkChip {
                    objectName: "chipTh"
                    text: "跳码"
                    ball: "#03a9f4"
                    checked: root.model ? root.model.showTh : false
                    onToggled: root.model.changeShowTh(checked)
                }
                MarkChip {
                    objectName: "chipBh"
                    text: "邻码"
                    ball: "#4caf50"
                    tip: "邻码：与上期开出的中奖号码相加或相减得1的号码"
                    checked: root.model ? root.model.showBh : false
                    onToggled: root.model.changeShowBh(checked)
                }
                MarkChip {
                    objectName: "chipLh"
                    text: "连码"
                    ball: "#e040fb"
                    tip: "连号：即相连号，奖号按顺序相连"
                    checked: root.model ? root.model.showLh : false
                    onToggled: root.model.changeShowLh(checked)
                }
                MarkChip {
                    objectName: "chipCh"
                    text: "重码"
                    ball: "#009688"
                    tip: "重号：连续两期出现的相同号码"
                    checked: root.model ? root.model.showCh : false
                    onToggled: root.model.changeShowCh(checked)
                }
                MarkChip {
                    objectName: "chipMiss"
                    text: "遗漏"
                    iconName: "distribution"
                    checked: root.model ? root.model.showMiss : false
                    onToggled: root.model.changeShowMiss(checked)
                }
                MarkChip {
                    objectName: "chipLine"
                    text: "折线"
                    iconName: "trend"
                    checked: root.model ? root.model.drawLine : false
                    onToggled: root.model.changeDrawLine(checked)
                }
            }

            SwitchRow {
                objectName: "shadowSwitch"
                Layout.fillWidth: true
                text: "高亮号码球"
                checked: root.model ? root.model.ballShadow : false
                leading: Component {
                    Item {
                        implicitWidth: 30
                        implicitHeight: 30
                        CodeBall {
                            visible: root.model && root.model.ballShadow
                            ballWidth: 30
                            ballHeight: 30
                            circle: true
                            elevation: 3
                            text: "中"
                        }
                        Ball {
                            visible: !(root.model && root.model.ballShadow)
                            diameter: 30
                            text: "中"
                            textSize: 20
                        }
                    }
                }
                onToggled: {
                    root.model.changeBallShadow(checked);
                    root.close();
                }
            }

            SwitchRow {
                objectName: "autoSizeSwitch"
                Layout.fillWidth: true
                text: "自动大小"
                iconName: "maximize"
                checked: root.model ? root.model.autoBallSize : false
                onToggled: {
                    root.model.changeAutoBallSize(checked);
                    root.close();
                }
            }

            ItemDelegate {
                id: sizeRow
                objectName: "ballSizeRow"
                Layout.fillWidth: true
                visible: root.model ? !root.model.autoBallSize : false
                leftPadding: 62
                focusPolicy: Qt.StrongFocus
                contentItem: RowLayout {
                    spacing: 6
                    Label {
                        text: "号码球尺寸"
                        font.pixelSize: 13
                        color: sizeRow.Material.secondaryTextColor
                    }
                    CodeBall {
                        readonly property real size: root.model ? Math.min(root.model.cellSize, 60) : 27
                        ballWidth: size
                        ballHeight: size
                        Layout.preferredWidth: size
                        Layout.preferredHeight: size
                        circle: true
                        elevation: 3
                        text: root.model ? String(Math.round(root.model.cellSize)) : ""
                    }
                    Item { Layout.fillWidth: true }
                }
                onClicked: {
                    sizePicker.value = Math.round(root.model.cellSize);
                    sizePicker.open();
                }
            }

            SwitchRow {
                objectName: "rotateSwitch"
                Layout.fillWidth: true
                text: "旋转屏幕"
                subtitle: "投屏显示器竖放时使用"
                iconName: "swap"
                checked: root.model ? root.model.lockPortrait : false
                onToggled: {
                    root.model.changeLockPortrait(!root.model.lockPortrait);
                    root.close();
                }
            }
        }
    }

    BallSizePicker {
        id: sizePicker
        objectName: "ballSizePicker"
        parent: Overlay.overlay
        onPicked: value => {
            root.model.changeCellSize(value);
            root.close();
        }
    }
}
