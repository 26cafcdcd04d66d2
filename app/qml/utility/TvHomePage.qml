// Not bound: its components are instantiated by Loaders, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The television layout (/tv): the latest draws of the welfare-lottery or the sports-lottery
// games as a wall of tiles, half the window wide from 720. The end drawer switches the group.
// Tab and the arrow keys move between tiles and drawer items; Enter, Space and the remote's
// select key activate; F11 toggles full screen.
BaseWidget {
    id: root

    readonly property var fcGames: [Games.Id3d, Games.IdSsq, Games.IdKl8, Games.IdQlc, Games.Id15x5]
    readonly property var tcGames: [Games.IdP3, Games.IdP5, Games.IdQxc, Games.IdDlt, Games.IdZc,
                                    Games.IdBqc, Games.IdJqc]
    property bool welfare: true
    property var games: fcGames
    readonly property alias tiles: tiles
    readonly property alias drawer: drawer
    readonly property int columns: root.width >= 720 ? 2 : 1

    title: welfare ? "中国福利彩票" : "中国体育彩票"

    function onChangeID(flag) {
        welfare = flag === true;
        games = welfare ? fcGames : tcGames;
    }

    // Moves the focus from tile `index` by `delta` tiles.
    function moveFocus(index, delta) {
        const next = index + delta;
        if (next >= 0 && next < tiles.count)
            tiles.itemAt(next).forceActiveFocus(Qt.TabFocusReason);
    }

    // What the remote's select key does: activates the focused control.
    function activateFocused() {
        const item = root.Window.activeFocusItem;
        if (item && typeof item.clicked === "function")
            item.clicked();
    }

    header: ToolBar {
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 16
            spacing: 9

            RoundedLetter {
                objectName: "groupBadge"
                letterHeight: 30
                shapeColor: "white"
                text: root.welfare ? "福" : "体"
                textColor: root.welfare ? "#e53935" : "#1e88e5"
                fontSize: 17
                bold: true
            }

            Label {
                objectName: "groupName"
                Layout.fillWidth: true
                text: root.title
                font.pixelSize: 18
                font.weight: Font.Medium
                color: root.Material.toolTextColor
                elide: Text.ElideRight

                MouseArea {
                    anchors.fill: parent
                    cursorShape: root.canGoBack ? Qt.PointingHandCursor : Qt.ArrowCursor
                    onClicked: Router.pop()
                }
            }

            ToolButton {
                objectName: "drawerButton"
                focusPolicy: Qt.StrongFocus
                Layout.rightMargin: 4
                contentItem: Icon {
                    name: "tune"
                    size: 22
                    color: root.Material.toolTextColor
                }
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: "自定义"
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: drawer.open()
            }
        }
    }

    Shortcut {
        sequence: "Select"
        enabled: root.StackView.status === StackView.Active
        onActivated: root.activateFocused()
    }

    Shortcut {
        sequence: "F11"
        enabled: root.StackView.status === StackView.Active
        onActivated: {
            const w = root.Window.window;
            if (w)
                w.visibility = w.visibility === Window.FullScreen ? Window.Windowed : Window.FullScreen;
        }
    }

    Flickable {
        id: scroll
        anchors.fill: parent
        contentHeight: wall.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Flow {
            id: wall
            objectName: "wall_" + (root.welfare ? "fc" : "tc")
            width: scroll.width

            Repeater {
                id: tiles
                model: root.games

                CodeTile {
                    id: tile
                    required property int modelData
                    required property int index
                    objectName: "tile" + modelData
                    game: modelData
                    width: Math.floor(wall.width / root.columns)
                    Keys.onRightPressed: root.moveFocus(index, 1)
                    Keys.onLeftPressed: root.moveFocus(index, -1)
                    Keys.onDownPressed: root.moveFocus(index, root.columns)
                    Keys.onUpPressed: root.moveFocus(index, -root.columns)
                    Component.onCompleted: if (index === 0) forceActiveFocus()
                }
            }
        }
    }

    Drawer {
        id: drawer
        objectName: "groupDrawer"
        edge: Qt.RightEdge
        width: Math.min(320, root.width * 0.8)
        height: root.Window.window ? root.Window.window.height : root.height
        focus: true
        onOpened: (root.welfare ? fcRadio : tcRadio).forceActiveFocus(Qt.TabFocusReason)

        Column {
            width: parent.width

            KeltoDrawerHeader {
                title: "自定义"
            }

            RadioDelegate {
                id: fcRadio
                objectName: "fcRadio"
                width: parent.width
                text: "福彩"
                checked: root.welfare
                focusPolicy: Qt.StrongFocus
                KeyNavigation.down: tcRadio
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: root.onChangeID(true)
            }

            RadioDelegate {
                id: tcRadio
                objectName: "tcRadio"
                width: parent.width
                text: "体彩"
                checked: !root.welfare
                focusPolicy: Qt.StrongFocus
                KeyNavigation.up: fcRadio
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: root.onChangeID(false)
            }
        }
    }
}
