import QtQuick
import Kelto.App

// One competitive-football match: its line and, while open, the play sections that the filter
// shows (win/draw/lose, handicap, half/full time, total goals, correct score), each a labelled
// box with the badge "单" when the play sells as a single and "未开售" in place of its buttons
// when it is not on sale. From `wide` on, the first two stand side by side. The buttons are
// made anew on every opening and restore their flags from the model's picks.
JcRow {
    id: root

    required property var row
    required property SelectCodeJcZqModel selection
    property bool wide: false

    readonly property var picks: row.picks ?? ({})
    readonly property var odds: row.odds ?? ({})
    readonly property int flag: row.disableflag ?? 0
    readonly property var shown: selection.showTypes
    readonly property var changeCode: (id, play, pick, list) => root.selection.onChangeCode(id, play, pick, list)

    objectName: "row" + ticketId
    ticketId: row.ticketId ?? 0
    number: row.number ?? ""
    league: row.league ?? ""
    home: row.home
    away: row.away
    matchid: row.matchid ?? 0
    dayText: row.dayText ?? ""
    timeText: row.timeText ?? ""
    fullTimeText: row.fullTime ?? ""
    started: row.started ?? false
    expanded: row.open ?? true
    picked: row.picked ?? false
    onToggleRequested: (id, open) => root.selection.onExpansionItemChanged(id, open)

    // One play section of `host`'s row: shown while its show type is on; its buttons are made
    // only then.
    component Section: LabelBox {
        id: section
        required property var host
        required property int key
        required property int singleBit
        property Component buttons
        property real banHeight: -1
        visible: host.shown[String(key)] !== false
        badge: (host.flag & singleBit) === 0 ? "单" : ""
        BanSale {
            active: section.visible
            notOnSale: (section.host.flag & (section.singleBit * 2)) !== 0
            boxHeight: section.banHeight
            builder: section.buttons
        }
    }

    Loader {
        width: parent.width
        active: root.expanded
        sourceComponent: Column {
            width: parent ? parent.width : 0
            Grid {
                width: parent.width
                columns: root.wide ? 2 : 1
                Section {
                    id: sectionSpf
                    objectName: "sectionSPF"
                    width: root.wide && sectionRsp.visible ? parent.width / 2 : parent.width
                    host: root
                    key: 1
                    singleBit: 0x1
                    label: " 0"
                    banHeight: root.wide ? 30 : -1
                    buttons: DcCodeSpf {
                        objectName: "odds" + root.ticketId + "SPF"
                        matchId: root.ticketId
                        value: root.picks["SPF"] ?? ""
                        odds: root.odds["SPF"] ?? []
                        started: root.started
                        changeHandler: root.changeCode
                    }
                }
                Section {
                    id: sectionRsp
                    objectName: "sectionRSP"
                    width: root.wide && sectionSpf.visible ? parent.width / 2 : parent.width
                    host: root
                    key: 9
                    singleBit: 0x100
                    label: root.row.letText ?? "0"
                    buttons: DcCodeRsf {
                        objectName: "odds" + root.ticketId + "RSP"
                        matchId: root.ticketId
                        value: root.picks["RSP"] ?? ""
                        odds: root.odds["RSP"] ?? []
                        started: root.started
                        changeHandler: root.changeCode
                    }
                }
            }
            Section {
                objectName: "sectionBQC"
                host: root
                key: 5
                singleBit: 0x10
                label: "半全场"
                buttons: DcCodeBqc {
                    objectName: "odds" + root.ticketId + "BQC"
                    matchId: root.ticketId
                    value: root.picks["BQC"] ?? ""
                    odds: root.odds["BQC"] ?? []
                    started: root.started
                    changeHandler: root.changeCode
                }
            }
            Section {
                objectName: "sectionJQS"
                host: root
                key: 3
                singleBit: 0x4
                label: "总进球"
                buttons: Item {
                    width: parent ? parent.width : 0
                    implicitHeight: Math.max(72, jqs.implicitHeight)
                    DcCodeJqs {
                        id: jqs
                        objectName: "odds" + root.ticketId + "JQS"
                        anchors.verticalCenter: parent.verticalCenter
                        matchId: root.ticketId
                        value: root.picks["JQS"] ?? ""
                        odds: root.odds["JQS"] ?? []
                        started: root.started
                        changeHandler: root.changeCode
                    }
                }
            }
            Section {
                objectName: "sectionCBF"
                host: root
                key: 7
                singleBit: 0x40
                label: "比分"
                buttons: JcZqCodeCbf {
                    objectName: "odds" + root.ticketId + "CBF"
                    matchId: root.ticketId
                    value: root.picks["CBF"] ?? ""
                    odds: root.odds["CBF"] ?? []
                    started: root.started
                    changeHandler: root.changeCode
                }
            }
        }
    }
}
