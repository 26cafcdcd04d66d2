pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// One replayed draw with hits: the issue and, centred in the rest of the line, its code as
// balls; unfolded (a click, Enter or Space) "过滤后 n 注，命中详情 👇" and one row per prize
// level won: level, tickets, prize. The unfolded state lives in the model, by position.
ItemDelegate {
    id: root

    required property int index
    required property int game
    required property var issue
    required property string code
    required property var count
    required property var prizes
    required property string key
    required property bool open
    required property var issues

    objectName: "replay_" + issue
    width: ListView.view ? ListView.view.width : implicitWidth
    focusPolicy: Qt.StrongFocus
    padding: 0
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    onClicked: issues.setOpen(index, !open)
    Accessible.name: issue + "期"

    background: Rectangle {
        color: root.hovered ? Qt.rgba(0.5, 0.5, 0.5, 0.08) : "transparent"
        border.width: root.visualFocus ? 2 : 0
        border.color: Theme.accent

        Rectangle {
            visible: root.index > 0
            x: 6
            width: parent.width - 12
            height: 1
            color: root.Material.dividerColor
        }
    }

    contentItem: ColumnLayout {
        spacing: 4

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 8
            Layout.preferredHeight: Math.max(44, balls.implicitHeight + 8)
            spacing: 8

            Label {
                objectName: "issue"
                text: root.issue
                font.family: "Noto Sans Mono CJK SC"
                font.pixelSize: 14
                Layout.preferredWidth: 90
            }

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true

                CodeButtonWidget {
                    id: balls
                    anchors.centerIn: parent
                    game: root.game
                    drawText: root.code
                    availableWidth: parent.width
                    width: implicitWidth
                    height: implicitHeight
                }
            }

            Icon {
                name: root.open ? "expandLess" : "expandMore"
                size: 20
                color: root.Material.secondaryTextColor
            }
        }

        Label {
            objectName: "detailLine"
            visible: root.open
            Layout.leftMargin: 16
            textFormat: Text.StyledText
            text: "过滤后<font color=\"" + Theme.accent + "\"> " + root.count + " </font>注，命中详情 👇"
            font.pixelSize: 13
        }

        GridLayout {
            objectName: "prizeTable"
            visible: root.open
            Layout.leftMargin: 16
            Layout.bottomMargin: 8
            columns: 3
            columnSpacing: 36
            rowSpacing: 4

            Repeater {
                model: root.open ? ["奖项", "注数", "奖金"] : []
                delegate: Label {
                    required property string modelData
                    text: modelData
                    font.pixelSize: 12
                    color: root.Material.secondaryTextColor
                }
            }

            Repeater {
                model: root.open ? root.prizes.reduce((cells, p) => cells.concat([p.name, String(p.count), p.prize]), []) : []
                delegate: Label {
                    required property string modelData
                    required property int index
                    objectName: "prize_" + Math.floor(index / 3)
                    text: modelData
                    font.family: index % 3 === 0 ? root.font.family : "Noto Sans Mono CJK SC"
                    Layout.alignment: index % 3 === 0 ? Qt.AlignLeft : Qt.AlignRight
                }
            }
        }
    }
}
