pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The function chooser: a title row (close, "自定义", confirm "确认"), the chosen functions as
// chips under "已选条件" (a click drops one) and every function of the game and chart kind
// under "条件列表" with a check box each. A failed list shows the error and a retry.
FocusScope {
    id: root

    required property ChartFuncModel model

    signal confirmed(var funcs)
    signal closeRequested

    ColumnLayout {
        anchors.fill: parent
        spacing: 4

        RowLayout {
            Layout.fillWidth: true
            IconToolButton {
                objectName: "closeChooser"
                name: "close"
                tip: "关闭 (Esc)"
                color: root.Material.foreground
                onClicked: root.closeRequested()
            }
            Label {
                Layout.fillWidth: true
                text: "自定义"
                font.pixelSize: 16
                font.weight: Font.Medium
            }
            IconToolButton {
                objectName: "confirmChooser"
                Layout.rightMargin: 6
                name: "check"
                tip: "确认"
                onClicked: root.confirmed(root.model.chosen)
            }
        }

        Label {
            Layout.leftMargin: 12
            text: "已选条件"
            font.bold: true
        }
        Flow {
            objectName: "chosenChips"
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            spacing: 3
            Repeater {
                model: root.model.chosen
                Button {
                    required property var modelData
                    objectName: "chosenChip"
                    text: modelData.n + "  ✕"
                    flat: true
                    highlighted: true
                    topInset: 0
                    bottomInset: 0
                    padding: 6
                    font.pixelSize: 12
                    ToolTip.visible: hovered
                    ToolTip.delay: 600
                    ToolTip.text: "移除 " + modelData.n
                    onClicked: root.model.doChanged(modelData, false)
                }
            }
        }

        Label {
            Layout.leftMargin: 12
            text: "条件列表"
            font.bold: true
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            BusyIndicator {
                anchors.centerIn: parent
                visible: root.model.busy
                running: visible
            }
            Column {
                anchors.centerIn: parent
                visible: !root.model.busy && root.model.error
                spacing: 8
                Label {
                    objectName: "chooserError"
                    anchors.horizontalCenter: parent.horizontalCenter
                    horizontalAlignment: Text.AlignHCenter
                    text: root.model.errorText
                }
                Button {
                    objectName: "chooserRetry"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "重试"
                    onClicked: root.model.refresh()
                }
            }
            ListView {
                id: list
                objectName: "funcList"
                anchors.fill: parent
                visible: !root.model.busy && !root.model.error
                clip: true
                spacing: 2
                model: root.model.data
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}
                delegate: CheckDelegate {
                    id: tile
                    required property var modelData
                    objectName: "funcTile"
                    width: ListView.view.width
                    text: modelData.n
                    checked: root.model.chosen && root.model.isChecked(modelData.k)
                    contentItem: Column {
                        leftPadding: 4
                        rightPadding: tile.indicator.width + 8
                        Label {
                            text: tile.modelData.n
                            font.pixelSize: 14
                        }
                        Label {
                            width: tile.width - tile.indicator.width - 40
                            visible: text !== ""
                            text: tile.modelData.m
                            wrapMode: Text.Wrap
                            font.pixelSize: 12
                            color: tile.Material.hintTextColor
                        }
                    }
                    onToggled: root.model.doChanged(modelData, checked)
                }
            }
        }
    }
}
