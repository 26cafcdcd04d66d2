import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The number selection of a positional game (七星彩 by default; 福彩3D, 排列3 and 排列5 set
// `game`): draw tile and issue chooser, the play tip, the digit pad, "机选" and "添加选号",
// and the ticket list. The pick and the list are kept in the local preferences.
// Not `ComponentBehavior: Bound`: the ticket list makes `pads` inside its header, outside
// this file's context, where Qt 6.4 refuses a bound component.
BaseWidget {
    id: root

    property int game: Games.IdQxc
    readonly property alias list: ticketList
    readonly property var titles: ({
            [Games.IdQxc]: "七星彩",
            [Games.Id3d]: "福彩3D",
            [Games.IdP5]: "排列5",
            [Games.IdP3]: "排列3"
        })

    title: titles[game] ?? ""
    readonly property string windowName: "标准选号"
    model: SelectCodeQxcModel {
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
        id: tipQxc
        TipQxc {}
    }
    Component {
        id: tip3d
        Tip3D {}
    }
    Component {
        id: tipPl3
        TipPl3 {}
    }
    Component {
        id: tipPl5
        TipPl5 {}
    }

    TicketListView {
        id: ticketList
        objectName: "ticketList"
        anchors.fill: parent
        selection: root.model
        kind: "qxc"
        maxWidth: 1600
        pads: Column {
            spacing: 8
            SelectionIssueHeader {
                model: root.model
            }
            Loader {
                objectName: "playTip"
                width: parent.width
                sourceComponent: root.game === Games.IdQxc ? tipQxc : root.game === Games.Id3d ? tip3d : root.game === Games.IdP5 ? tipPl5 : tipPl3
            }
            QxcButton {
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
