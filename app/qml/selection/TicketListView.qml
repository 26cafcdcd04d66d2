import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The scrolling body of a selection page: `pads` (the page's pads and buttons), then the
// ticket list of the selection model with its header ("共 N 注，M 元", clear, copy and the
// actions menu), which stays pinned to the top while the lines scroll. A line is removed by
// swiping it away, from its context menu or with the Delete key. `kind` picks the menu:
// "dlt" (zone games), "qxc" (positional games) or "kl8".
// Not `ComponentBehavior: Bound`: Qt 6.4's ListView makes its header and footer in the context
// of the file that uses the view, where a bound component refuses to be made.
ListView {
    id: root

    required property QtObject selection
    property string kind: "dlt"
    property Component pads
    readonly property int game: selection.game
    readonly property bool historyOffered: kind === "dlt" && (game === Games.IdDlt || game === Games.IdSsq || game === Games.IdQlc)
    readonly property int deleteSeconds: kind === "kl8" ? 3 : 1
    readonly property string prizeLabel: "中奖查询"
    property real maxWidth: 720
    readonly property real sideMargin: Math.max(12, (width - maxWidth) / 2)
    // The height of what the page pins above the list header (its tab bar), 0 for none.
    property real pinnedTop: 0
    // The header row inside the list's header; the pinned copy shows once it scrolls away.
    property Item _inlineHeader: null
    readonly property bool _pinned: _inlineHeader !== null && (contentY, _inlineHeader.mapToItem(root, 0, 0).y < pinnedTop)

    model: selection.list
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    reuseItems: true
    keyNavigationEnabled: true
    // The header (draw tile, pads) grows as its parts load, and a ListView keeps its first line
    // where it was, which would leave the page scrolled down as it opens: a view at its top
    // stays at its top.
    property bool _atTop: true
    onContentYChanged: _atTop = Math.abs(contentY - originY) < 0.5
    onOriginYChanged: if (_atTop)
        contentY = originY
    ScrollBar.vertical: ScrollBar {}

    function notify(text, seconds) {
        Helpers.showNotification(root, text, seconds ?? 3);
    }

    function removeLine(uid, text) {
        selection.remove(uid);
        notify("号码 " + text + " 已删除!", deleteSeconds);
    }

    function copyAll() {
        Platform.setClipboardText(selection.list.codesText());
        notify("号码复制完毕!");
    }

    function runAction(value) {
        switch (value) {
        case 2:
            if (selection.list.length === 0) {
                notify("号码为空!");
                return;
            }
            historySheet.show(selection.list.codesText(), selection.issue);
            return;
        case 1:
            Router.push("/stats_hit", {
                "id": game,
                "files": [{
                        "f": "选号号码",
                        "c": selection.list.codesList()
                    }]
            });
            return;
        case 3:
            disSheet.show(selection.list.codesList());
            return;
        default:
            return;
        }
    }

    header: Column {
        width: root.width
        topPadding: 6
        spacing: 8

        Loader {
            x: root.sideMargin
            width: root.width - 2 * root.sideMargin
            sourceComponent: root.pads
        }

        TicketListHeader {
            id: inline
            objectName: "listHeader"
            x: root.sideMargin
            width: root.width - 2 * root.sideMargin
            view: root
            opacity: root._pinned ? 0 : 1
            onMenuRequested: item => actions.popup(item, 0, item.height)
            Component.onCompleted: root._inlineHeader = inline
        }

        Item {
            width: 1
            height: 1
        }
    }

    footer: Item {
        width: root.width
        height: 24
    }

    delegate: SwipeDelegate {
        id: line
        required property int index
        required property var model

        objectName: "line" + index
        x: root.sideMargin
        width: root.width - 2 * root.sideMargin
        height: 52
        padding: 0
        focusPolicy: Qt.StrongFocus
        ListView.delayRemove: swipe.complete

        swipe.right: Rectangle {
            width: line.width
            height: line.height
            color: "#e53935"
            Label {
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                text: "删除"
                color: "white"
            }
        }
        swipe.onCompleted: root.removeLine(line.model.uid, line.model.text)

        // Plain texts on anchors: the lines are many and scroll fast.
        contentItem: Item {
            Text {
                id: rowNumber
                x: 12
                width: 44
                anchors.verticalCenter: parent.verticalCenter
                text: line.model.row
                font.family: "Noto Sans Mono CJK SC"
                font.pixelSize: 11
                color: line.Material.hintTextColor
                horizontalAlignment: Text.AlignRight
            }
            Text {
                id: ticket
                anchors.left: rowNumber.right
                anchors.leftMargin: 10
                anchors.right: parent.right
                anchors.bottom: parent.verticalCenter
                text: line.model.text
                font.family: "Noto Sans Mono CJK SC"
                font.pixelSize: 14
                color: line.Material.foreground
                elide: Text.ElideRight
            }
            Text {
                anchors.left: ticket.left
                anchors.top: ticket.bottom
                anchors.topMargin: 2
                text: line.model.bets + "注 " + line.model.money + "元"
                font.pixelSize: 12
                color: line.Material.secondaryTextColor
            }
        }

        background: Rectangle {
            color: line.visualFocus ? Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.12) : (line.index % 2 === 0 ? "transparent" : (Theme.dark ? Qt.rgba(1, 1, 1, 0.03) : Qt.rgba(0, 0, 0, 0.03)))
        }

        Keys.onDeletePressed: root.removeLine(line.model.uid, line.model.text)

        TapHandler {
            acceptedButtons: Qt.RightButton
            onTapped: {
                lineMenu.uid = line.model.uid;
                lineMenu.text = line.model.text;
                lineMenu.popup();
            }
        }
    }

    // The pinned copy of the list header, on the view itself rather than its scrolling content.
    TicketListHeader {
        objectName: "pinnedHeader"
        parent: root
        x: root.sideMargin
        y: root.pinnedTop
        z: 3
        width: root.width - 2 * root.sideMargin
        view: root
        visible: root._pinned
        onMenuRequested: item => actions.popup(item, 0, item.height)
    }

    Menu {
        id: lineMenu
        property string uid
        property string text
        MenuItem {
            text: "复制"
            onTriggered: {
                Platform.setClipboardText(lineMenu.text);
                root.notify("复制完毕!");
            }
        }
        MenuItem {
            text: "删除 (Delete)"
            onTriggered: root.removeLine(lineMenu.uid, lineMenu.text)
        }
    }

    Menu {
        id: actions
        objectName: "actionsMenu"
        // "历史测算" only for the zone lists of 大乐透, 双色球 and 七乐彩.
        Component.onCompleted: if (!root.historyOffered)
            actions.removeItem(historyAction)
        MenuItem {
            id: historyAction
            objectName: "historyAction"
            text: "历史测算"
            onTriggered: root.runAction(2)
        }
        MenuItem {
            objectName: "prizeAction"
            text: root.prizeLabel
            onTriggered: root.runAction(1)
        }
        MenuItem {
            objectName: "disAction"
            text: "号码分布"
            onTriggered: root.runAction(3)
        }
    }

    HisCodeHitSheet {
        id: historySheet
        game: root.game
    }

    CodeDisSheet {
        id: disSheet
        game: root.game
    }
}
