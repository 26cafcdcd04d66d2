import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The number selection of a zone game (大乐透 by default; 双色球 and 15选5 set `game`): draw
// tile and issue chooser; on 大乐透 and 双色球 the pinned tabs of the three ways to pick (the
// pad with "机选" and "添加选号", lucky numbers, the wheel reduction), on 15选5 the pad alone;
// and the ticket list that all of them fill. The pick and the list are kept in the settings
// box; the tab is not.
// Not `ComponentBehavior: Bound`: the ticket list makes `pads` inside its header, outside
// this file's context, where Qt 6.4 refuses a bound component.
BaseWidget {
    id: root

    property int game: Games.IdDlt
    readonly property alias list: ticketList
    readonly property bool twoZones: game !== Games.Id15x5
    readonly property bool tabbed: game === Games.IdDlt || game === Games.IdSsq
    property int tab: 0
    // The tab bar inside the list's header; the pinned copy shows once it scrolls away.
    property Item _inlineTabs: null
    readonly property bool _tabsPinned: _inlineTabs !== null && (ticketList.contentY, _inlineTabs.mapToItem(ticketList, 0, 0).y < 0)
    readonly property var titles: ({
            [Games.IdDlt]: "大乐透",
            [Games.IdSsq]: "双色球",
            [Games.Id15x5]: "15选5"
        })
    readonly property var tips: ({
            [Games.IdDlt]: ["🔔 至少选5个前区和2个后区号码组合成一注,单注奖金最高", "1000", "万元,追加可中<font color=\"" + Theme.accent + "\">1600</font>万元."],
            [Games.IdSsq]: ["🔔 至少选6个红球和1个蓝球号码组合成一注，单注奖金最高", "1000", "万元."],
            [Games.Id15x5]: ["🔔 选择5-13个号码进行投注，单注最高奖金", "500", "万元."]
        })

    title: titles[game] ?? ""
    readonly property string windowName: "标准选号"
    model: SelectCodeModel {
        game: root.game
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

    Component {
        id: twoZonePad
        DltButton {
            model: root.model
        }
    }
    Component {
        id: oneZonePad
        QlcButton {
            model: root.model
        }
    }

    TicketListView {
        id: ticketList
        objectName: "ticketList"
        anchors.fill: parent
        selection: root.model
        kind: "dlt"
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
                visible: root.tabbed
                width: parent.width
                tab: root.tab
                opacity: root._tabsPinned ? 0 : 1
                onChosen: index => root.tab = index
                Component.onCompleted: if (root.tabbed)
                    root._inlineTabs = inlineTabs
            }
            PrizeTip {
                objectName: "ruleLine"
                visible: !root.tabbed
                readonly property var pieces: root.tips[root.game] ?? ["", "", ""]
                lead: pieces[0]
                amount: pieces[1]
                unit: pieces[2]
            }
            BusyIndicator {
                objectName: "busyIndicator"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.model.busy && root.game !== Games.IdDlt
                running: visible
            }
            Loader {
                objectName: "tabContent"
                width: parent.width
                sourceComponent: [standardTab, luckyTab, wheelTab][root.tabbed ? root.tab : 0]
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
            PrizeTip {
                objectName: "ruleLine"
                visible: root.tabbed
                readonly property var pieces: root.tips[root.game] ?? ["", "", ""]
                lead: pieces[0]
                amount: pieces[1]
                unit: pieces[2]
            }
            Loader {
                objectName: "pad"
                width: parent.width
                sourceComponent: root.twoZones ? twoZonePad : oneZonePad
            }
            SelectionButtons {
                model: root.model
            }
        }
    }
    Component {
        id: luckyTab
        RndCodeWidget {
            objectName: "luckyPanel"
            game: root.game
            issue: root.model.issue
            buyType: 0
            target: root.model
        }
    }
    Component {
        id: wheelTab
        ZnBcWidget {
            objectName: "wheelPanel"
            model: root.model
        }
    }

    ChartMenuDrawer {
        id: drawer
        game: root.model.game
    }
}
