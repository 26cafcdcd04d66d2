import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// "七乐彩" number selection: draw tile and issue chooser, the rule line, the one-zone pad,
// "机选" and "添加选号", and the ticket list. The pick and the list are kept between visits.
// Not `ComponentBehavior: Bound`: the ticket list makes `pads` inside its header, outside
// this file's context, where Qt 6.4 refuses a bound component.
BaseWidget {
    id: root

    readonly property alias list: ticketList

    title: "七乐彩"
    readonly property string windowName: "标准选号"
    model: SelectCodeModel {
        game: Games.IdQlc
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
        kind: "dlt"
        pads: Column {
            spacing: 8
            SelectionIssueHeader {
                model: root.model
            }
            PrizeTip {
                objectName: "ruleLine"
                lead: "🔔 至少选择7个号码组成一注彩票，单注最高奖金"
                amount: "500"
                unit: "万元."
            }
            QlcButton {
                objectName: "pad"
                model: root.model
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
