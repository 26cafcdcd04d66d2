import QtQuick
import QtQuick.Controls
import Kelto.App

// The competitive-football matches by group: one section per group, led by its header, which
// stays at the top while the group's matches scroll under it; one card per match of an open
// group. A card swiped away, or hidden from its context menu, goes to "已隐藏比赛" (and from
// there back to its own group). Cards are reused as the list scrolls: a reused row takes the
// next match's roles, and its buttons restore that match's picks.
// Not `ComponentBehavior: Bound`: Qt 6.4 refuses the list delegate's row component when bound.
ListView {
    id: root

    required property SelectCodeJcZqModel selection
    // The win/draw/lose and handicap sections side by side.
    property bool wide: width >= 600

    objectName: "matchList"
    clip: true
    model: selection.list
    reuseItems: true
    cacheBuffer: 400
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}
    section.property: "groupIndex"
    section.criteria: ViewSection.FullString
    section.labelPositioning: ViewSection.InlineLabels | ViewSection.CurrentLabelAtStart
    section.delegate: JcZqGroupHeader {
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
        readonly property bool isMatch: cell.model.kind === "match"
        width: root.width
        // A group's own row is empty: its section header shows the group.
        height: isMatch ? card.height + 6 : 0

        // A pooled cell keeps its last match until reused; it is not that match's card then.
        property bool pooled: false

        ListView.onPooled: pooled = true
        ListView.onReused: {
            pooled = false;
            card.swipe.close();
        }

        SwipeDelegate {
            id: card
            objectName: cell.isMatch && !cell.pooled ? "match" + cell.model.ticketId : ""
            visible: cell.isMatch
            x: 8
            y: 3
            width: parent.width - 16
            height: visible ? content.implicitHeight : 0
            padding: 0
            // The style's vertical padding would cut the card 16 px short of its rows.
            verticalPadding: 0
            focusPolicy: Qt.NoFocus
            swipe.enabled: visible
            swipe.right: Rectangle {
                width: card.width
                height: card.height
                radius: 12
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
                    active: cell.isMatch
                    sourceComponent: JcZqRow {
                        width: content.width
                        row: cell.model
                        selection: root.selection
                        wide: root.wide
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
