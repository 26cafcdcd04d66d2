pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The start page of the current game: the app bar (game drawer, 手机模式, 全国开奖, 设置), the
// usage tip, the news banner, the notice bar, the tools menu, the latest draw and the
// responsible-gaming warning; the game drawer on the left, the chart menu on the right. A
// switched-off current game shows the first active one (the stored game stays); with no game
// active the page is only the tip "未激活彩种".
Item {
    id: root

    readonly property var active: Settings.active
    readonly property bool noGame: active.length === 0
    readonly property int chartID: noGame ? 0 : (active.indexOf(Theme.chartID) >= 0 ? Theme.chartID : active[0])
    // The pools of 9 and 14 matches share the chart menu of 胜负.
    readonly property int chartMenuGame: chartID === Games.IdRx9 || chartID === Games.IdZc14 ? Games.IdZc : chartID
    readonly property bool hasLastCode: chartID !== Games.IdJcZq && chartID !== Games.IdDc
    readonly property alias gameDrawer: gameDrawer
    readonly property alias chartDrawer: chartDrawer
    readonly property alias scroll: scroll

    // Shows the game and makes it the current one (stored, kept across starts).
    function changeChartID(game) {
        Theme.ChangeChartID(game);
    }

    // 手机模式: the next device-frame mode, with the window fitted to it where it can be.
    function toggleDeviceFrame() {
        Settings.changeDeviceFrame();
        Platform.resizeForDeviceFrame(root.Window.window, Settings.deviceFrame);
    }

    Tip {
        objectName: "noGameTip"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 360)
        visible: root.noGame

        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "未激活彩种"
            font.pixelSize: 16
            color: root.Material.secondaryTextColor
        }
    }

    PageScroll {
        id: scroll
        objectName: "discoverScroll"
        anchors.fill: parent
        visible: !root.noGame
        sideMargin: 0
        maxWidth: width
        spacing: 0

        ToolBar {
            id: bar
            objectName: "discoverBar"
            width: parent.width
            height: 56

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 4
                anchors.rightMargin: 4
                spacing: 0

                IconToolButton {
                    objectName: "gameMenuButton"
                    name: "menu"
                    tip: root.noGame ? "彩种" : "彩种：" + Utils.gameName(root.chartID)
                    color: bar.Material.toolTextColor
                    onClicked: gameDrawer.open()
                }

                Label {
                    objectName: "discoverTitle"
                    Layout.fillWidth: true
                    leftPadding: 8
                    text: Utils.gameName(root.chartID)
                    elide: Text.ElideRight
                    font.pixelSize: 18
                    font.weight: Font.Medium
                    color: bar.Material.toolTextColor
                }

                IconToolButton {
                    objectName: "deviceFrameButton"
                    visible: Platform.isDesktop
                    name: "phone"
                    tip: "手机模式"
                    color: bar.Material.toolTextColor
                    onClicked: root.toggleDeviceFrame()
                }

                IconToolButton {
                    objectName: "codeListButton"
                    name: "balls"
                    tip: "全国开奖"
                    color: bar.Material.toolTextColor
                    onClicked: Router.push("/code_list")
                }

                IconToolButton {
                    objectName: "settingsButton"
                    name: "tune"
                    tip: "设置"
                    color: bar.Material.toolTextColor
                    onClicked: Router.push("/settings")
                }
            }
        }

        Column {
            id: body
            width: Math.min(scroll.width - 24, 900)
            x: (scroll.width - width) / 2
            topPadding: 8
            bottomPadding: 12
            spacing: 8

            AppTip {
                width: parent.width
            }

            BannerSlider {
                objectName: "banner"
                width: parent.width
                wide: root.width > 600
            }

            NoticeWidget {
                objectName: "noticeBar"
                width: parent.width
            }

            ToolsWidget {
                objectName: "toolsMenu"
                width: parent.width
                game: root.chartID
                onChartMenuRequested: chartDrawer.open()
            }

            LastCodeTile {
                objectName: "lastCodeTile"
                width: parent.width
                visible: root.hasLastCode
                game: root.hasLastCode ? root.chartID : 0
                showHotTile: true
            }

            DrawAgeLine {
                x: 16
                width: parent.width - 32
                game: root.hasLastCode ? root.chartID : 0
            }

            // The hot and omission tile of the chart screens.
            Item {
                objectName: "hotTilePlace"
                width: parent.width
                height: hotTile.visible ? hotTile.height : 0

                HotCodeTile {
                    id: hotTile
                    objectName: "hotCodeTile"
                    width: parent.width
                    visible: root.chartID > 0
                    game: root.chartID
                }
            }

            WarningTip {
                width: parent.width
            }
        }
    }

    Drawer {
        id: gameDrawer
        objectName: "gameDrawer"
        edge: Qt.LeftEdge
        interactive: !root.noGame
        width: Math.min(300, root.width * 0.85)
        height: root.Window.window ? root.Window.window.height : root.height
        // The entries are made when the drawer first shows, not with the page.
        property bool made: false

        onVisibleChanged: if (visible) gameDrawer.made = true
        onOpened: {
            games.currentIndex = Math.max(0, root.active.indexOf(root.chartID));
            games.forceActiveFocus();
        }

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            KeltoDrawerHeader {
                Layout.fillWidth: true
                title: "彩种"
            }

            ListView {
                id: games
                objectName: "gameList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                focus: true
                keyNavigationEnabled: true
                boundsBehavior: Flickable.StopAtBounds
                model: gameDrawer.made ? root.active : []
                ScrollBar.vertical: ScrollBar {}

                function choose(game) {
                    gameDrawer.close();
                    root.changeChartID(game);
                }

                Keys.onReturnPressed: if (currentItem) choose(currentItem.game)
                Keys.onEnterPressed: if (currentItem) choose(currentItem.game)
                Keys.onSpacePressed: if (currentItem) choose(currentItem.game)

                delegate: ItemDelegate {
                    id: entry
                    required property int modelData
                    required property int index
                    readonly property int game: modelData

                    objectName: "game_" + game
                    width: ListView.view.width
                    height: 56
                    focusPolicy: Qt.NoFocus
                    highlighted: game === root.chartID
                    onClicked: games.choose(game)

                    // The keyboard's place in the list.
                    Rectangle {
                        anchors.fill: parent
                        visible: entry.ListView.isCurrentItem && games.activeFocus
                        color: Qt.rgba(0.5, 0.5, 0.5, 0.16)
                    }

                    contentItem: RowLayout {
                        spacing: 16

                        LotAvatar {
                            game: entry.game
                            Layout.preferredWidth: 42
                            Layout.preferredHeight: 42
                        }

                        Label {
                            Layout.fillWidth: true
                            text: Utils.gameName(entry.game)
                            elide: Text.ElideRight
                            font.pixelSize: 15
                            color: entry.highlighted ? Theme.accent : entry.Material.foreground
                        }
                    }
                }
            }
        }
    }

    ChartMenuDrawer {
        id: chartDrawer
        interactive: !root.noGame
        game: root.chartMenuGame
    }
}
