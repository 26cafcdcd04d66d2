import QtQuick
import QtQuick.Controls
import Kelto.App

// The matches of the single-match page by group: one section per group, led by its header,
// which stays at the top while the group's matches scroll under it; one card per match of an
// open group with the play row of the current play. A card swiped away, or hidden from its
// context menu, goes to "已隐藏比赛" (and from there back to its own group). The text of
// `selection.emptyText` shows in place of an empty list. Cards are reused as the list scrolls:
// a reused card takes the next match's roles, and its buttons restore that match's pick.
// Not `ComponentBehavior: Bound`: Qt 6.4 refuses the list delegate's row component when bound.
ListView {
    id: root

    required property SelectCodeDcModel selection
    // The odds buttons of each play, by tab.
    readonly property var kinds: ["SF", "SPF", "JQS", "BQC", "SXP", "CBF"]
    readonly property string kind: kinds[selection.lotType] ?? "SPF"

    objectName: "matchList"
    clip: true
    model: selection.list
    reuseItems: true
    cacheBuffer: 600
    ScrollBar.vertical: ScrollBar {}
    section.property: "groupIndex"
    section.criteria: ViewSection.FullString
    section.labelPositioning: ViewSection.InlineLabels | ViewSection.CurrentLabelAtStart
    section.delegate: DcGroupHeader {
        width: root.width
        groupKey: section
        selection: root.selection
    }
    footer: Item {
        width: 1
        height: 12
    }

    // One menu for every card, opened for the card clicked.
    Menu {
        id: matchMenu
        property int groupIndex: -1
        property int matchIndex: -1
        MenuItem {
            text: matchMenu.groupIndex === 1 ? "恢复比赛" : "隐藏比赛"
            onTriggered: root.selection.onHideItem(matchMenu.groupIndex, matchMenu.matchIndex)
        }
    }

    Label {
        objectName: "emptyText"
        parent: root
        visible: text !== ""
        anchors.centerIn: parent
        width: Math.min(root.width - 32, implicitWidth)
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        text: root.selection.emptyText
        color: Theme.secondaryText
        font.pixelSize: 15
    }

    delegate: Item {
        id: cell
        required property var model
        required property int index
        width: root.width
        // A group's own row is empty: its section header shows the group.
        height: cell.model.kind === "header" ? 0 : card.height + 6

        // A pooled cell keeps its last match until reused; it is not that match's card then.
        property bool pooled: false

        ListView.onPooled: pooled = true
        ListView.onReused: {
            pooled = false;
            card.swipe.close();
        }

        SwipeDelegate {
            id: card
            objectName: cell.model.kind === "match" && !cell.pooled ? "match" + cell.model.matchId : ""
            visible: cell.model.kind === "match"
            x: 8
            y: 3
            width: parent.width - 16
            height: visible ? content.implicitHeight : 0
            padding: 0
            // The style's vertical padding would cut the card 16 px short of its rows.
            verticalPadding: 0
            swipe.enabled: visible
            swipe.right: Rectangle {
                width: card.width
                height: card.height
                radius: Theme.cardRadius
                color: Theme.primary
                Label {
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    text: cell.model.groupIndex === 1 ? "恢复" : "隐藏"
                    color: "white"
                }
            }
            swipe.onCompleted: root.selection.onHideItem(cell.model.groupIndex, cell.model.matchIndex)
            background: Item {}
            contentItem: CardBox {
                id: content
                Loader {
                    width: content.width
                    active: cell.model.kind === "match"
                    sourceComponent: DcPlayRow {
                        width: content.width
                        kind: root.kind
                        row: cell.model
                        selection: root.selection
                    }
                }
            }
            TapHandler {
                acceptedButtons: Qt.RightButton
                onTapped: {
                    matchMenu.groupIndex = cell.model.groupIndex;
                    matchMenu.matchIndex = cell.model.matchIndex;
                    matchMenu.popup();
                }
            }
        }
    }
}
