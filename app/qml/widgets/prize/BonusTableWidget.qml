pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// "奖级对照表" of one game: level, winning condition and the prize of one bet ("浮动" for 0),
// with a close button and an optional tip. A row is {name, condition, amount}: the condition
// is a text or a list of hit patterns, each a list of ball colours.
Column {
    id: root

    property var rows: []
    property string lot
    property string tip
    // A hit ball of the front zone, of the back zone, and a miss.
    property color front: "#f44336"
    property color back: "#2196f3"
    readonly property color miss: "#ffbdbdbd"

    signal closeRequested

    width: parent ? parent.width : 480
    spacing: 0

    // A pattern written as F (front hit), B (back hit), o (miss) as its colours.
    function colorsOf(pattern) {
        return Array.from(pattern).filter(c => c !== " ").map(c => c === "F" ? front : c === "B" ? back : miss);
    }

    RowLayout {
        width: root.width
        Label {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            text: "奖级对照表"
            font.pixelSize: 16
            font.weight: Font.Medium
        }
        Button {
            objectName: "closeTable"
            flat: true
            text: "关闭"
            Layout.rightMargin: 6
            onClicked: root.closeRequested()
        }
    }
    Item {
        width: 1
        height: 6
    }

    Column {
        visible: root.lot !== ""
        width: root.width

        component Cell: Label {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: 14
        }

        RowLayout {
            width: parent.width
            spacing: 0
            Repeater {
                model: ["奖等", "中奖条件", "奖金(元)"]
                Cell {
                    required property string modelData
                    text: modelData
                    font.pixelSize: 15
                    font.weight: Font.Medium
                }
            }
        }

        Repeater {
            model: root.rows
            Column {
                id: level
                required property var modelData
                required property int index
                readonly property bool patterns: Array.isArray(modelData.condition)
                // The row as one text: "三等奖 10,000".
                readonly property string rowText: modelData.name + " " + amount.text
                objectName: "bonusRow" + index
                width: parent.width
                MenuSeparator {
                    width: parent.width - 30
                    x: 15
                    topPadding: 2
                    bottomPadding: 2
                }
                RowLayout {
                    width: parent.width
                    spacing: 0
                    Cell {
                        objectName: "levelName"
                        text: level.modelData.name
                    }
                    Item {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        implicitHeight: level.patterns ? stack.implicitHeight : condition.implicitHeight
                        Label {
                            id: condition
                            visible: !level.patterns
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            font.pixelSize: 13
                            text: level.patterns ? "" : level.modelData.condition
                        }
                        Column {
                            id: stack
                            visible: level.patterns
                            anchors.horizontalCenter: parent.horizontalCenter
                            spacing: 3
                            Repeater {
                                model: level.patterns ? level.modelData.condition : []
                                ConditionButton {
                                    required property string modelData
                                    colors: root.colorsOf(modelData)
                                }
                            }
                        }
                    }
                    Cell {
                        id: amount
                        objectName: "amount"
                        text: level.modelData.amount > 0 ? Utils.formatCurrency(level.modelData.amount) : "浮动"
                    }
                }
            }
        }
    }

    Label {
        objectName: "tableTip"
        visible: root.tip !== ""
        width: root.width - 6
        x: 3
        topPadding: 3
        bottomPadding: 3
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: root.Material.secondaryTextColor
        text: root.tip
    }
}
