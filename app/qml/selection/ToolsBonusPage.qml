pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// "奖金计算器": the prize calculator of 双色球, 大乐透 or 七乐彩. The argument −1 shows the
// game chooser and starts on 双色球; 0, 1 and 2 open one game without it. Switching the game
// replaces the calculator, which keeps each game's inputs on its own.
BaseWidget {
    id: root

    readonly property var lots: [Games.IdSsq, Games.IdDlt, Games.IdQlc]
    readonly property var pages: ["ToolsSsqBonus.qml", "ToolsDltBonus.qml", "ToolsQlcBonus.qml"]
    readonly property int index: typeof argument === "number" ? argument : -1
    property int selected: Math.max(0, index)
    readonly property Item calculator: body.item
    readonly property alias scroll: scroll

    title: "奖金计算器 - " + Utils.gameName(lots[selected])

    header: BonusAppBar {
        game: root.lots[root.selected]
        title: root.title
        canGoBack: root.canGoBack
        onBack: Router.pop()
    }

    PageScroll {
        id: scroll
        anchors.fill: parent
        spacing: 6

        Item {
            width: 1
            height: 4
        }

        Column {
            objectName: "chooser"
            visible: root.index < 0
            width: parent.width
            spacing: 6

            Label {
                text: "选彩种"
                font.pixelSize: 16
                font.weight: Font.Medium
                color: Theme.accent
            }
            MenuSeparator {
                width: parent.width
            }
            CenteredWrap {
                width: parent.width
                spacing: 3
                Repeater {
                    model: root.lots
                    AbstractButton {
                        id: chip
                        required property int index
                        required property int modelData
                        readonly property bool chosen: index === root.selected
                        objectName: "lotChip" + index
                        focusPolicy: Qt.StrongFocus
                        implicitHeight: 36
                        implicitWidth: chipRow.implicitWidth + 20
                        checkable: false
                        Accessible.name: Utils.gameName(modelData)
                        Accessible.checked: chosen
                        Keys.onReturnPressed: clicked()
                        Keys.onEnterPressed: clicked()
                        onClicked: root.selected = index
                        background: Rectangle {
                            radius: height / 2
                            color: chip.chosen ? Theme.primary : (chip.hovered ? Qt.rgba(0.5, 0.5, 0.5, 0.2) : Qt.rgba(0.5, 0.5, 0.5, 0.12))
                            border.width: chip.visualFocus ? 2 : 0
                            border.color: Theme.accent
                        }
                        contentItem: Item {
                            Row {
                                id: chipRow
                                anchors.centerIn: parent
                                spacing: 6
                                LotAvatar {
                                    game: chip.modelData
                                    width: 24
                                    height: 24
                                    anchors.verticalCenter: parent.verticalCenter
                                }
                                Label {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: Utils.gameName(chip.modelData)
                                    color: chip.chosen ? Theme.textOn(Theme.primary) : chip.Material.foreground
                                }
                            }
                        }
                    }
                }
            }
            Item {
                width: 1
                height: 15
            }
        }

        Loader {
            id: body
            objectName: "calculator"
            width: parent.width
            source: root.pages[root.selected]
        }

        TipTile {
            width: parent.width
        }
    }
}
