// Not bound: its components are instantiated by Loaders, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// What every media page shows, from top to bottom in one scrolling list: the tip, the draw of
// the chosen issue, the issue chooser, the add form (while it is open), the header "媒体列表"
// with the list action (pinned once it reaches the top) and one card per set. A new issue makes
// every card afresh; adding or removing a set leaves the other cards as they are.
Item {
    id: root

    required property MediaModel media
    // The zone labels of the two-zone cards ([] for the one-zone games).
    property var zoneLabels: []
    // The add form's fields after "幸运数字": [{label, read(), edit(text)}].
    property var fields: []
    // The labels of the number-omission ranges ([] where the page has none).
    property var omission: []
    // The 14-match pool: the bet-count line and the menu of list actions.
    property bool pool: false
    readonly property alias list: view
    readonly property int shownIssue: media.issue

    function listAction(action) {
        if (action === "copy")
            root.media.copyCodes();
        else if (action === "zsm")
            root.media.saveCodes();
    }

    onShownIssueChanged: {
        view.model = null;
        view.model = root.media.sets;
    }

    Connections {
        target: root.media
        function onMessage(text) {
            Helpers.showNotification(root, text, 3);
        }
    }

    ModelIndicator {
        anchors.centerIn: parent
        visible: !root.media.ready
        model: root.media
    }

    ListView {
        id: view
        objectName: "mediaList"
        // The centred column of the program's pages.
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 900)
        visible: root.media.ready
        model: root.media.sets
        spacing: 8
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        bottomMargin: 12
        ScrollBar.vertical: ScrollBar {
            policy: ScrollBar.AlwaysOn
        }

        header: Column {
            id: top
            width: view.width
            spacing: 8
            topPadding: 6

            AppMediaTip {
                x: 8
                width: top.width - 16
            }

            CodeTileWidget {
                objectName: "drawTile"
                x: 8
                width: top.width - 16
                game: root.media.game
                issue: root.media.issue
            }

            IssueDropdownButton {
                objectName: "issueChooser"
                x: 8
                width: top.width - 16
                game: root.media.game
                onChanged: issue => root.media.updateIssue(issue)
            }

            Loader {
                objectName: "addForm"
                x: 8
                width: top.width - 16
                active: root.media.showQ
                visible: active
                sourceComponent: CardBox {
                    MediaAddForm {
                        width: parent.width
                        media: root.media
                        fields: root.fields
                        omission: root.omission
                        pool: root.pool
                    }
                }
            }

            // Room for the header, drawn above the list so that it can stay pinned.
            Item {
                width: 1
                height: listHeader.height
            }
        }

        // Without draws a card could only repeat the server's refusal: the cards give way to
        // one line that says why (the sets stay and come back with the draws).
        delegate: Item {
            id: slot
            required property string key
            required property string tag
            width: view.width
            height: card.active ? card.height : 0

            Loader {
                id: card
                x: 8
                width: slot.width - 16
                active: !root.media.drawless
                sourceComponent: MediaTitle {
                    objectName: "card_" + slot.key
                    media: root.media
                    setKey: slot.key
                    tag: slot.tag
                    issue: root.media.issue
                    zoneLabels: root.zoneLabels
                    onRemoveRequested: key => root.media.removeQ(key)
                }
            }
        }

        footer: Item {
            width: view.width
            height: note.visible ? note.implicitHeight : 0

            Label {
                id: note
                objectName: "noDraws"
                x: 8
                width: parent.width - 16
                visible: root.media.drawless
                padding: 16
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "暂无开奖数据，同步开奖数据后显示媒体号码"
                color: root.Material.secondaryTextColor
            }
        }
    }

    Rectangle {
        id: listHeader
        objectName: "listHeader"
        visible: view.visible
        x: view.x
        width: view.width - 12
        height: 44
        y: view.headerItem ? Math.max(0, view.headerItem.y + view.headerItem.height - height - view.contentY) : 0
        color: Theme.dark ? "#303030" : "#fafafa"

        // The cards scrolled under the header take no clicks through it.
        MouseArea {
            anchors.fill: parent
        }

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 8

            StepTitle {
                Layout.fillWidth: true
                step: root.media.showQ ? 2 : 1
                title: "媒体列表"
                focusPolicy: Qt.NoFocus
            }

            IconToolButton {
                objectName: "copyAll"
                visible: !root.pool
                name: "copy"
                tip: "复制"
                onClicked: root.media.copyCodes()
            }

            IconToolButton {
                id: more
                objectName: "listMenuButton"
                visible: root.pool
                name: "more"
                tip: "更多"
                onClicked: listMenu.open()

                Menu {
                    id: listMenu
                    objectName: "listMenu"
                    y: more.height
                    MenuItem {
                        objectName: "menuCopy"
                        text: "复制"
                        onTriggered: root.listAction("copy")
                    }
                    MenuItem {
                        objectName: "menuSave"
                        text: "保存"
                        onTriggered: root.listAction("zsm")
                    }
                }
            }
        }
    }
}
