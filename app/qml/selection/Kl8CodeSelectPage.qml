import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// "快乐8" number selection: draw tile and issue chooser, the pinned tabs of the three ways to
// pick (the keno pad with "机选" and "添加选号", lucky numbers, the keno wheel reduction), and
// the ticket list that all of them fill, newest line first. The play, the pick and the list
// are kept; the tab is not.
// Not `ComponentBehavior: Bound`: the ticket list makes `pads` inside its header, outside
// this file's context, where Qt 6.4 refuses a bound component.
BaseWidget {
    id: root

    readonly property alias list: ticketList
    property int tab: 0
    // The tab bar inside the list's header; the pinned copy shows once it scrolls away.
    property Item _inlineTabs: null
    readonly property bool _tabsPinned: _inlineTabs !== null && (ticketList.contentY, _inlineTabs.mapToItem(ticketList, 0, 0).y < 0)

    // "机选": random tickets from all 80 numbers, or from the chosen ones when the dialog offers
    // it (more numbers chosen than a ticket holds) and it is chosen. The banker numbers are not
    // used here.
    function randomTickets() {
        const m = root.model;
        Helpers.showRandomNumPicker(m.selectNum > m.pick, root).then(a => {
            if (!a || !(a.count >= 1))
                return;
            const n = Math.min(a.count, 2147483647);
            if (a.within)
                m.randomUserCode(n);
            else
                m.randomCode(n);
        });
    }

    title: "快乐8"
    model: SelectCodeKl8Model {
        onMessage: text => Helpers.showNotification(root, text, 3)
    }
    onModelReady: m => m.init()
    StackView.onDeactivating: root.model.save()

    actions: [
        IconToolButton {
            objectName: "chartButton"
            name: "bars"
            tip: "走势图"
            color: root.Material.toolTextColor
            onClicked: drawer.open()
        }
    ]

    TicketListView {
        id: ticketList
        objectName: "ticketList"
        anchors.fill: parent
        selection: root.model
        kind: "kl8"
        maxWidth: 1000
        pinnedTop: root._tabsPinned ? pinnedTabs.height : 0
        pads: Column {
            spacing: 8
            SelectionIssueHeader {
                model: root.model
            }
            ZoneTabBar {
                id: inlineTabs
                objectName: "tabBar"
                width: parent.width
                tab: root.tab
                opacity: root._tabsPinned ? 0 : 1
                onChosen: index => root.tab = index
                Component.onCompleted: root._inlineTabs = inlineTabs
            }
            Loader {
                objectName: "tabContent"
                width: parent.width
                sourceComponent: [standardTab, luckyTab, wheelTab][root.tab]
            }
        }
    }

    // The pinned copy of the tab bar, on the list itself rather than its scrolling content.
    ZoneTabBar {
        id: pinnedTabs
        objectName: "pinnedTabs"
        parent: ticketList
        x: ticketList.sideMargin
        width: ticketList.width - 2 * ticketList.sideMargin
        z: 4
        visible: root._tabsPinned
        tab: root.tab
        onChosen: index => root.tab = index
    }

    Component {
        id: standardTab
        Column {
            spacing: 8
            Kl8Button {
                objectName: "pad"
                width: parent.width
                model: root.model
            }
            SelectionButtons {
                model: root.model
                asksRandom: true
                onRandomRequested: root.randomTickets()
            }
        }
    }
    Component {
        id: luckyTab
        RndCodeWidget {
            objectName: "luckyPanel"
            game: Games.IdKl8
            issue: root.model.issue
            // The play's index among the plays: "选" N is N + 3.
            buyType: root.model.pick + 3
            target: root.model
        }
    }
    Component {
        id: wheelTab
        Kl8ZnBcWidget {
            objectName: "wheelPanel"
            model: root.model
        }
    }

    ChartMenuDrawer {
        id: drawer
        game: root.model.game
    }
}
