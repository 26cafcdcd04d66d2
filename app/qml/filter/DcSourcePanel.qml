pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// Step 1 of the single-match plays. 胜平负 (24) and 胜负 (23): the ticket brought from the
// single-match page in pick mode, one card per match with its outcome buttons and odds
// (greyed after kick-off), the server's bets and maximum bonus and the pass. The single-match
// game itself (19) and its goals play (25) only lead to the pick page. Choosing matches opens
// the single-match page as a full page; its "确认" brings the ticket back. The header stays
// pinned at the top of `scroller`.
Item {
    id: root

    required property FilterModel model
    required property int game
    // The Flickable the step scrolls in (set by CodeSelect).
    property Item scroller: null
    readonly property bool plain: game !== Games.IdDcSpf && game !== Games.IdDcSf
    readonly property alias selection: dc
    readonly property alias header: header
    // How far the step's top has scrolled above the scroller's top.
    readonly property real scrolledBy: scroller ? scroller.contentY - root.mapToItem(scroller.contentItem, 0, 0).y : 0

    implicitHeight: header.height + body.implicitHeight

    DcPanelModel {
        id: dc
        page: root.model
        game: root.plain ? Games.IdDcSpf : root.game
        onMessage: text => Helpers.showNotification(root, text, 3)
    }

    // What the panel lacks to make a ticket, as its tip or count line says it; the page refuses
    // a run of the ticket with it.
    Binding {
        target: root.model
        property: "sourceHint"
        value: root.plain || dc.complete ? "" : dc.hasTicket ? "每场比赛至少选1个号码" : "点击选择场次"
    }

    Component.onCompleted: {
        if (!root.plain)
            dc.start();
    }

    function chooseMatches() {
        const page = root.model;
        const panel = dc;
        const plain = root.plain;
        const target = Router.resolve("/tools_dc_code_select");
        Helpers.host.pushPage(target.url, Object.assign({}, target.properties, {
            pickMode: true
        }), code => {
            if (!code)
                return;
            if (plain)
                page.updateFilterCode(code);
            else
                panel.pick(code);
        });
    }

    function scrollIntoView() {
        if (root.model.narrow && root.scroller)
            root.scroller.contentY = root.mapToItem(root.scroller.contentItem, 0, 0).y;
    }

    function accent(text) {
        return "<font color=\"" + Theme.accent + "\">" + text + "</font>";
    }

    component Tip: ItemDelegate {
        id: tip
        height: 64
        contentItem: Label {
            text: tip.text
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            color: Theme.accent
        }
    }

    Column {
        id: body
        objectName: "sourceBody"
        y: header.height
        width: root.width
        topPadding: 4
        spacing: 6

        Tip {
            objectName: "plainTip"
            width: body.width
            visible: root.plain
            text: "暂时支持胜负、胜平负过滤，点击选择场次"
            onClicked: root.chooseMatches()
        }
        Tip {
            objectName: "pickTip"
            width: body.width
            visible: !root.plain && !dc.hasTicket
            text: "点击选择场次"
            onClicked: root.chooseMatches()
        }
        Label {
            objectName: "playTip"
            visible: !root.plain && dc.hasTicket && !dc.supported
            width: body.width
            height: 64
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: "暂时仅支持胜平负玩法的号码过滤！"
            color: Theme.secondaryText
        }
        BusyIndicator {
            objectName: "matchesBusy"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: dc.busy
            running: visible
        }

        Repeater {
            model: root.plain ? [] : dc.matches
            CardBox {
                id: card
                required property var modelData
                readonly property int matchId: modelData.matchId
                objectName: "dcCard" + matchId
                width: body.width
                DcRow {
                    width: card.width
                    matchId: card.matchId
                    home: card.modelData.home
                    away: card.modelData.away
                    league: card.modelData.league
                    lose: card.modelData.lose
                    letText: card.modelData.letText
                    dayText: card.modelData.dayText
                    timeText: card.modelData.timeText
                    fullTimeText: card.modelData.fullTime
                    started: card.modelData.started
                    expanded: true
                    toggles: false
                    picked: true
                    OddsButtons {
                        objectName: "odds" + card.matchId
                        width: card.width
                        kind: dc.kind
                        layout: "row"
                        matchId: card.matchId
                        value: dc.picks[String(card.matchId)] ?? ""
                        odds: card.modelData.odds
                        started: card.modelData.started
                        changeHandler: (id, play, pick, odds) => dc.onChangeCode(id, play, pick, odds)
                    }
                }
            }
        }

        Rectangle {
            visible: !root.plain && dc.matches.length > 0
            width: body.width
            height: 1
            color: Qt.rgba(0.5, 0.5, 0.5, 0.3)
        }

        RowLayout {
            objectName: "countLine"
            visible: !root.plain && dc.matches.length > 0
            width: body.width
            spacing: 8
            Item {
                Layout.fillWidth: true
            }
            Label {
                objectName: "countText"
                textFormat: Text.StyledText
                color: Theme.secondaryText
                text: dc.bets > 0 ? "已选 " + root.accent(dc.bets) + " 注，最大奖金 " + root.accent(dc.bonus.toFixed(2)) + " 元" : "每场比赛至少选" + "<font color=\"" + Material.secondaryTextColor + "\"> 1 </font>" + "个号码"
            }
            Item {
                Layout.fillWidth: true
            }
            ComboBox {
                objectName: "passBox"
                Layout.preferredWidth: 110
                Accessible.name: "过关方式"
                model: dc.passNames
                currentIndex: dc.pass - 1
                onActivated: index => dc.changePass(index + 1)
            }
            Item {
                Layout.fillWidth: true
            }
        }
    }

    SourceStepHeader {
        id: header
        objectName: "sourceHeader"
        z: 2
        width: root.width
        y: Math.max(0, Math.min(root.scrolledBy, root.height - height))
        randomShown: !root.plain
        selectAllShown: !root.plain
        editShown: false
        matchesShown: true
        onRandom: dc.random()
        onSelectAll: dc.check()
        onChooseMatches: root.chooseMatches()
        onTapped: root.scrollIntoView()
    }
}
