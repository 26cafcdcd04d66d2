// Not bound: its components are instantiated by Loaders, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// "游戏规则": the regulations and the rules of every game as packaged markdown. Opened with a
// game it starts on that game's document; without one the text reads "暂无" until a document
// is picked. From 760 wide the list stands beside the text, else it is in a drawer at the
// end. Up/Down and Enter move in the list and pick, Ctrl+Home goes to the top of the text,
// Esc closes the drawer.
BaseWidget {
    id: root

    // The width from which the list stands beside the text (the shell's tablet width).
    readonly property bool wide: width >= 760
    readonly property alias textView: textView
    readonly property alias drawer: drawer
    // "loading", "missing" or "ready".
    property string textState: "loading"
    property bool showTop: false

    title: model.currentTitle !== "" ? model.currentTitle : "游戏规则"
    model: RulesModel {
        game: root.argument
    }

    actions: ToolButton {
        objectName: "drawerButton"
        visible: !root.wide
        focusPolicy: Qt.TabFocus
        contentItem: Icon {
            name: "list"
            size: 22
            color: root.Material.toolTextColor
        }
        ToolTip.visible: hovered
        ToolTip.delay: 600
        ToolTip.text: "玩法规则"
        onClicked: drawer.open()
    }

    function load() {
        textState = "loading";
        const key = model.currentKey;
        Qt.callLater(() => {
            if (key !== root.model.currentKey)
                return;
            const text = key !== "" ? Platform.markdownAsset(key) : null;
            if (text === null || text === undefined) {
                textView.markdown = "";
                root.textState = "missing";
            } else {
                textView.markdown = text;
                root.textState = "ready";
            }
        });
    }

    function pick(entry) {
        model.pick(entry.key, entry.title);
        if (!wide)
            drawer.close();
        toTop();
    }

    function toTop() {
        topRun.from = textView.contentY;
        topRun.restart();
    }

    Component.onCompleted: load()

    Connections {
        target: root.model
        function onCurrentChanged() {
            root.load();
        }
    }

    Shortcut {
        sequence: "Ctrl+Home"
        enabled: root.visible
        onActivated: root.toTop()
    }

    NumberAnimation {
        id: topRun
        target: textView
        property: "contentY"
        to: 0
        duration: 1000
        easing.type: Easing.OutCubic
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Flickable {
            objectName: "sideList"
            visible: root.wide
            Layout.preferredWidth: 270
            Layout.fillHeight: true
            contentHeight: sideTiles.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar {}

            RulesTiles {
                id: sideTiles
                width: parent.width
                inDrawer: false
                page: root
            }
        }

        Rectangle {
            visible: root.wide
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            color: root.Material.dividerColor
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            BouncingDots {
                objectName: "loadingDots"
                anchors.centerIn: parent
                visible: root.textState === "loading"
            }

            Label {
                objectName: "missingText"
                anchors.centerIn: parent
                visible: root.textState === "missing"
                text: "暂无"
            }

            MarkdownContent {
                id: textView
                objectName: "rulesText"
                anchors.fill: parent
                visible: root.textState === "ready"
                onContentYChanged: {
                    if (contentY >= height && !root.showTop)
                        root.showTop = true;
                    else if (contentY <= height && contentY >= 0 && root.showTop)
                        root.showTop = false;
                }
            }

            RoundButton {
                objectName: "backToTop"
                visible: root.showTop
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 16
                width: 44
                height: 44
                Material.background: Theme.accent
                focusPolicy: Qt.NoFocus
                contentItem: Icon {
                    name: "arrowUp"
                    size: 20
                    color: Codes.isLight(Theme.accent) ? "black" : "white"
                }
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: "回到顶部 (Ctrl+Home)"
                onClicked: root.toTop()
            }
        }
    }

    Drawer {
        id: drawer
        objectName: "rulesDrawer"
        // A popup takes the look of the window, not of the page.
        Material.theme: root.Material.theme
        edge: Qt.RightEdge
        width: Math.min(300, root.width * 0.8)
        height: root.Window.window ? root.Window.window.height : root.height
        interactive: !root.wide
        focus: true
        onOpened: drawerTiles.focusCurrent()

        Flickable {
            anchors.fill: parent
            contentHeight: drawerColumn.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar {}

            Column {
                id: drawerColumn
                width: parent.width

                KeltoDrawerHeader {
                    title: "玩法规则"
                }

                RulesTiles {
                    id: drawerTiles
                    width: parent.width
                    inDrawer: true
                    page: root
                }
            }
        }
    }

    // The tiles of the tree: a group folds open to its documents; a document is bold while
    // it is the current one and a click (or Enter) makes it current.
    component RulesTiles: Column {
        id: tiles

        property bool inDrawer
        property Item page

        // Moves the keyboard focus to the current document's tile, or to the first tile.
        function focusCurrent() {
            const current = _find(tiles, "rule_" + tiles.page.model.currentKey);
            const first = _find(tiles, "rule_" + tiles.page.model.tree[0].key);
            (current && current.visible ? current : first).forceActiveFocus(Qt.TabFocusReason);
        }

        function _find(item, name) {
            for (let i = 0; i < item.children.length; ++i) {
                const c = item.children[i];
                if (c.objectName === name)
                    return c;
                const inner = _find(c, name);
                if (inner)
                    return inner;
            }
            return null;
        }

        function _inside(item) {
            for (let p = item; p; p = p.parent) {
                if (p === tiles)
                    return true;
            }
            return false;
        }

        function _move(forward) {
            const from = tiles.Window.activeFocusItem;
            if (!from || !_inside(from))
                return;
            const next = from.nextItemInFocusChain(forward);
            if (next && _inside(next))
                next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason);
        }

        Keys.onDownPressed: _move(true)
        Keys.onUpPressed: _move(false)

        Repeater {
            model: tiles.page.model.tree

            Loader {
                id: node
                required property var modelData
                required property int index
                width: tiles.width
                sourceComponent: modelData.children.length > 0 ? group : doc

                Component {
                    id: doc

                    RuleTile {
                        file: node.modelData
                        page: tiles.page
                    }
                }

                Component {
                    id: group

                    ExpansionWidget {
                        objectName: "group_" + node.modelData.title
                        title: node.modelData.title
                        storageKey: (tiles.inDrawer ? "drawer." : "side.") + node.modelData.title
                        content: Component {
                            Column {
                                width: parent ? parent.width : 0

                                Repeater {
                                    model: node.modelData.children

                                    RuleTile {
                                        required property var modelData
                                        file: modelData
                                        page: tiles.page
                                        leftPadding: 32
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    component RuleTile: ItemDelegate {
        id: tile

        property var file: ({})
        property Item page
        readonly property bool current: tile.page !== null && tile.file.key === tile.page.model.currentKey

        objectName: "rule_" + tile.file.key
        width: parent ? parent.width : implicitWidth
        leftPadding: 16
        text: tile.file.title
        font.pixelSize: 15
        font.weight: current ? Font.Bold : Font.Normal
        focusPolicy: Qt.StrongFocus
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        onClicked: tile.page.pick(tile.file)
    }
}
