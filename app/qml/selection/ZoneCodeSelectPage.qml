import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The number selection of a zone game (大乐透 by default; 双色球 and 15选5 set `game`): draw
// tile and issue chooser, the rule line, the game's pad, "机选" and "添加选号", and the
// ticket list. The pick and the list are kept in the settings box.
// Not `ComponentBehavior: Bound`: the ticket list makes `pads` inside its header, outside
// this file's context, where Qt 6.4 refuses a bound component.
BaseWidget {
    id: root

    property int game: Games.IdDlt
    readonly property alias list: ticketList
    readonly property bool twoZones: game !== Games.Id15x5
    readonly property var titles: ({
            [Games.IdDlt]: "大乐透",
            [Games.IdSsq]: "双色球",
            [Games.Id15x5]: "15选5"
        })
    readonly property var tips: ({
            [Games.IdDlt]: ["🔔 至少选5个前区和2个后区号码组合成一注,单注奖金最高", "1000", "万元,追加可🀄️<font color=\"" + Theme.accent + "\">1600</font>万元."],
            [Games.IdSsq]: ["🔔 至少选6个红球和1个蓝球号码组合成一注，单注奖金最高", "1000", "万元."],
            [Games.Id15x5]: ["🔔 选择5-13个号码进行投注，单注最高奖金", "500", "万元."]
        })

    title: titles[game] ?? ""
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
        pads: Column {
            spacing: 8
            SelectionIssueHeader {
                model: root.model
            }
            PrizeTip {
                objectName: "ruleLine"
                readonly property var pieces: root.tips[root.game] ?? ["", "", ""]
                lead: pieces[0]
                amount: pieces[1]
                unit: pieces[2]
            }
            BusyIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.model.busy && root.game !== Games.IdDlt
                running: visible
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

    ChartMenuDrawer {
        id: drawer
        game: root.model.game
    }
}
