import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The body of the four pool pages: the prize tip, the issue chooser, the odds source (14-match
// and any-9), the header pinned while the rows scroll under it, and the game's outcome
// buttons. The game's page names its header and buttons. Ctrl+C and Ctrl+V copy and paste
// the ticket.
BaseWidget {
    id: root

    required property int game
    property string tipUnit: "万元赛果以全场"
    property Component headerComponent
    property Component buttonsComponent
    // Any-9 bankers, kept with the ticket.
    property bool bankers: false
    readonly property bool oddsGame: game === Games.IdZc14 || game === Games.IdRx9
    readonly property alias sheet: actionSheet
    readonly property alias flick: scroll

    model: SelectCodeSfcModel {
        game: root.game
        withBankers: root.bankers
        onMessage: text => Helpers.showNotification(root, text, 3)
    }
    onModelReady: m => m.init("")
    StackView.onActivated: actionSheet.reopen()
    // Written as the page leaves the screen: the page opened next (the filter's panel) reads it
    // before this one is taken down.
    StackView.onDeactivating: root.model.saveCodes()

    actions: [
        IconToolButton {
            objectName: "chartButton"
            name: "bars"
            tip: "走势图"
            color: root.Material.toolTextColor
            onClicked: drawer.open()
        }
    ]

    Shortcut {
        sequences: [StandardKey.Copy]
        // Only the shown page: a page left beneath would make the keys ambiguous.
        enabled: root.StackView.status === StackView.Active
                 && root.model.zc14Model !== null && !actionSheet.opened
        onActivated: actionSheet.copyCode()
    }
    Shortcut {
        sequences: [StandardKey.Paste]
        enabled: root.StackView.status === StackView.Active
                 && root.model.zc14Model !== null && !actionSheet.opened
        onActivated: actionSheet.pasteCode()
    }

    ModelIndicator {
        objectName: "indicator"
        anchors.centerIn: parent
        visible: root.model.busy
        model: root.model
    }

    Flickable {
        id: scroll
        objectName: "poolScroll"
        anchors.fill: parent
        visible: !root.model.busy && root.model.zc14Model !== null
        contentWidth: width
        contentHeight: body.implicitHeight
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        readonly property real side: Math.max(8, (width - 760) / 2)

        Column {
            id: body
            x: scroll.side
            width: scroll.width - 2 * scroll.side
            topPadding: 6
            spacing: 6

            PrizeTip {
                objectName: "prizeTip"
                lead: "🔔 单注最高奖金"
                amount: "500"
                unit: root.tipUnit + "<font color=\"" + Theme.accent + "\">90</font>分钟为准（含伤停补时，不含加时赛）"
            }
            IssueDropdownButton {
                objectName: "issueChooser"
                width: body.width
                game: root.game
                onChanged: issue => root.model.onChangeIssue(issue)
            }
            CardBox {
                objectName: "oddsCard"
                visible: root.oddsGame
                width: body.width
                RowLayout {
                    width: parent.width
                    Label {
                        Layout.leftMargin: 16
                        text: "赔率"
                        color: Theme.secondaryText
                    }
                    OddsBox {
                        Layout.preferredWidth: 150
                        pool: root.model
                        onCustomRequested: actionSheet.editOdds()
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                }
            }
            PoolDataNotice {
                width: body.width
                pool: root.model
            }
            // Where the header lies until the page scrolls past it.
            Item {
                id: headerSlot
                width: body.width
                height: header.height
            }
            Loader {
                objectName: "poolButtons"
                width: body.width
                active: root.model.zc14Model !== null
                sourceComponent: root.buttonsComponent
            }
            Item {
                width: 1
                height: 12
            }
        }

        Loader {
            id: header
            objectName: "poolHeader"
            x: scroll.side
            y: Math.max(headerSlot.y, scroll.contentY)
            z: 2
            width: body.width
            sourceComponent: root.headerComponent
            onLoaded: {
                item.actionsRequested.connect(() => actionSheet.open());
                item.shareRequested.connect(() => Helpers.shareText(root, actionSheet.shareText()));
            }
        }
    }

    PoolActionSheet {
        id: actionSheet
        selection: root.model
        host: root
    }

    ChartMenuDrawer {
        id: drawer
        game: root.game
    }
}
