pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// "过滤设置": the saved condition sets of a game, newest first, then the ".json" set files.
// A row loads its tree into `loadTree` and closes the page; its buttons open the single-draw
// check and the replay of that set. Opened with pushPage({game, loadTree, showMessage}).
BaseWidget {
    id: root

    property int game
    // Takes the loaded tree (a map); the page then closes.
    property var loadTree: null
    // Shows a message; a notification when null.
    property var showMessage: null
    readonly property TemplatesModel templates: screenModel
    readonly property alias list: list

    title: "过滤设置"
    model: TemplatesModel {
        id: screenModel
        game: root.game
        onMessage: text => root.say(text)
        onTreeLoaded: tree => {
            if (typeof root.loadTree === "function")
                root.loadTree(tree);
            Router.pop();
        }
    }
    onModelReady: templates.query()

    function say(text) {
        if (typeof showMessage === "function")
            showMessage(text);
        else
            Helpers.showNotification(root, text);
    }

    function rename(key, title) {
        Helpers.showTextInputBox(root, "重命名", title).then(text => {
            if (text !== null)
                root.templates.rename(key, text);
        });
    }

    // No saved sets: said so, with the responsible-gaming tip.
    Column {
        objectName: "noSavedSets"
        visible: list.count === 0 && !root.templates.busy
        width: parent.width
        topPadding: 24
        spacing: 12

        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "暂无"
            color: "#9e9e9e"
        }

        WarningTip {
            width: parent.width
        }
    }

    ListView {
        id: list
        objectName: "savedSets"
        anchors.fill: parent
        clip: true
        focus: true
        keyNavigationEnabled: true
        model: root.templates.items
        ScrollBar.vertical: ScrollBar {}

        delegate: SavedSetRow {
            id: row
            required property string title
            required property string file

            replayable: root.templates.replayable
            onClicked: {
                list.currentIndex = index;
                root.templates.load(key, file);
            }
            onRemoveRequested: root.templates.remove(key)
            onRenameRequested: root.rename(key, title)
            onCheckRequested: Helpers.host.pushPage(Qt.resolvedUrl("DebugPage.qml"), {
                game: root.game,
                setKey: row.key,
                name: row.caption
            })
            onReplayRequested: Helpers.host.pushPage(Qt.resolvedUrl("ReplayPage.qml"), {
                game: root.game,
                setKey: row.key,
                name: row.caption
            })
        }
    }

    BusyIndicator {
        anchors.centerIn: parent
        running: root.templates.busy && root.templates.count === 0
        visible: running
    }
}
