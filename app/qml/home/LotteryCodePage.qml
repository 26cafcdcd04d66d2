// Not bound: its components are instantiated by Loaders, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// "开奖号" (/code_list): the latest draw of every active game in the server's order, "今" on the
// games that draw today; a click, Enter or Space opens the game's draw history. 刷新 (F5)
// synchronises with the data server, says what came of it and reloads;
// the end drawer sets the ball colours of each game.
BaseWidget {
    id: root

    title: "开奖号"
    model: CodeListModel {
        onRefreshFailed: message => Helpers.showNotification(root, message.replace("\n", ""), 3)
        onSynced: message => Helpers.showNotification(root, message, 3)
    }
    onModelReady: m => m.init()

    readonly property alias list: list
    readonly property alias drawer: drawer
    readonly property bool backToTop: list.contentY - list.originY >= list.height

    // The ball groups of each game in the colour drawer.
    readonly property var colorGroups: [
        { game: Games.Id3d, names: ["组三", "组六", "三同"] },
        { game: Games.IdP3, names: ["组三", "组六", "三同"] },
        { game: Games.IdSsq, names: ["红球", "蓝球"] },
        { game: Games.IdDlt, names: ["前区", "后区"] },
        { game: Games.IdQxc, names: ["前区", "后区"] },
        { game: Games.IdQlc, names: ["奖号", "特别号码"] },
        { game: Games.IdP5, names: ["奖号"] },
        { game: Games.IdKl8, names: ["奖号"] },
        { game: Games.Id15x5, names: ["奖号"] },
        { game: Games.IdZc, names: ["奖号"] },
        { game: Games.IdBqc, names: ["奖号"] },
        { game: Games.IdJqc, names: ["奖号"] }
    ]

    function open(game) {
        Router.push("/lot_code_his", game);
    }

    actions: [
        ToolButton {
            objectName: "refreshButton"
            focusPolicy: Qt.TabFocus
            enabled: !root.model.busy && !root.model.refreshing
            contentItem: Icon {
                name: "refresh"
                size: 22
                color: root.Material.toolTextColor
            }
            ToolTip.visible: hovered
            ToolTip.delay: 600
            ToolTip.text: "刷新 (F5)"
            onClicked: root.model.sync()
        },
        ToolButton {
            objectName: "colorButton"
            focusPolicy: Qt.TabFocus
            contentItem: Icon {
                name: "palette"
                size: 22
                color: root.Material.toolTextColor
            }
            ToolTip.visible: hovered
            ToolTip.delay: 600
            ToolTip.text: "号码颜色"
            onClicked: drawer.open()
        }
    ]

    Shortcut {
        sequence: "F5"
        enabled: root.StackView.status === StackView.Active && !root.model.busy
        onActivated: root.model.sync()
    }

    ProgressBar {
        objectName: "refreshProgress"
        anchors.top: parent.top
        width: parent.width
        indeterminate: true
        visible: root.model.refreshing && !root.model.busy
        z: 2
    }

    ModelIndicator {
        anchors.centerIn: parent
        model: root.model
        visible: root.model.busy
    }

    ListView {
        id: list
        objectName: "orderList"
        anchors.fill: parent
        visible: !root.model.busy
        focus: true
        clip: true
        keyNavigationEnabled: true
        reuseItems: true
        boundsBehavior: Flickable.StopAtBounds
        model: root.model.list
        topMargin: 8
        bottomMargin: 8
        spacing: 2
        highlightMoveDuration: 120
        ScrollBar.vertical: ScrollBar {}

        readonly property real cardWidth: Math.min(width - 24, 900)

        Keys.onReturnPressed: if (currentItem) root.open(currentItem.game)
        Keys.onEnterPressed: if (currentItem) root.open(currentItem.game)
        Keys.onSpacePressed: if (currentItem) root.open(currentItem.game)

        delegate: CardTip {
            id: card
            required property int index
            required property int game
            required property var issue
            required property string dateText
            required property string code
            required property string tip

            objectName: "card" + index
            x: (ListView.view.width - width) / 2
            width: ListView.view.cardWidth
            badge: tip
            highlighted: ListView.isCurrentItem && ListView.view.activeFocus
            clickable: true
            onClicked: {
                list.currentIndex = card.index;
                root.open(card.game);
            }

            CodePanel {
                id: panel
                width: parent.width
                game: card.game
                issue: card.issue
                dateText: card.dateText
                code: card.code
                chevron: true
            }

        }

        footer: Item {
            width: ListView.view.width
            height: tipTile.implicitHeight + 12

            TipTile {
                id: tipTile
                y: 6
                width: parent.width
            }
        }
    }

    RoundButton {
        objectName: "backToTop"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 20
        visible: root.backToTop && list.visible
        focusPolicy: Qt.TabFocus
        Material.background: Theme.accent
        contentItem: Icon {
            name: "arrowUp"
            size: 20
            color: Theme.textOn(Theme.accent)
        }
        ToolTip.visible: hovered
        ToolTip.delay: 600
        ToolTip.text: "返回顶部"
        onClicked: scrollUp.start()

        NumberAnimation {
            id: scrollUp
            target: list
            property: "contentY"
            to: list.originY - list.topMargin
            duration: 300
            easing.type: Easing.InOutQuad
        }
    }

    Drawer {
        id: drawer
        objectName: "colorDrawer"
        edge: Qt.RightEdge
        width: Math.min(400, root.width * 0.9)
        height: root.Window.window ? root.Window.window.height : root.height
        focus: true

        Loader {
            id: drawerContent
            anchors.fill: parent
            active: drawer.visible
            sourceComponent: Component {
                ColumnLayout {
                    spacing: 0

                    KeltoDrawerHeader {
                        Layout.fillWidth: true
                        title: "号码颜色"
                    }

                    Flickable {
                        id: colors
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        contentHeight: colorColumn.implicitHeight + 16
                        clip: true
                        boundsBehavior: Flickable.StopAtBounds
                        ScrollBar.vertical: ScrollBar {}

                        Column {
                            id: colorColumn
                            x: 8
                            y: 8
                            width: colors.width - 16
                            spacing: 6

                            Repeater {
                                model: root.colorGroups

                                CardBox {
                                    id: groupCard
                                    required property var modelData
                                    width: colorColumn.width

                                    ExpansionWidget {
                                        objectName: "colorGroup" + groupCard.modelData.game
                                        title: Utils.gameName(groupCard.modelData.game)
                                        content: Component {
                                            Flow {
                                                width: groupCard.width
                                                leftPadding: 8
                                                rightPadding: 8

                                                Repeater {
                                                    model: groupCard.modelData.names

                                                    BallColorWidget {
                                                        required property string modelData
                                                        required property int index
                                                        objectName: "color" + groupCard.modelData.game + "_" + index
                                                        width: 145
                                                        game: groupCard.modelData.game
                                                        kind: index
                                                        text: modelData
                                                    }
                                                }
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }

                    Button {
                        objectName: "resetColors"
                        Layout.alignment: Qt.AlignHCenter
                        Layout.margins: 8
                        flat: true
                        text: "重置"
                        icon.source: ""
                        contentItem: Row {
                            spacing: 6
                            Icon {
                                name: "restore"
                                size: 18
                                color: Theme.accent
                                anchors.verticalCenter: parent.verticalCenter
                            }
                            Label {
                                text: "重置"
                                color: Theme.accent
                                font.pixelSize: 14
                                anchors.verticalCenter: parent.verticalCenter
                            }
                        }
                        onClicked: {
                            Settings.resetBallColor();
                            drawer.close();
                        }
                    }
                }
            }
        }
    }
}
