import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// "快乐8" number selection: draw tile and issue chooser, the keno pad, "机选" (from all 80
// numbers, or from the chosen ones when more than the play needs are chosen) and "添加选号",
// and the ticket list, newest line first. The play, the pick and the list are kept.
// Not `ComponentBehavior: Bound`: the ticket list makes `pads` inside its header, outside
// this file's context, where Qt 6.4 refuses a bound component.
BaseWidget {
    id: root

    readonly property alias list: ticketList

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
        pads: Column {
            spacing: 8
            SelectionIssueHeader {
                model: root.model
            }
            Kl8Button {
                objectName: "pad"
                width: parent.width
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
