import QtQuick
import Kelto.App

// One match of the single-match page in the play of `kind`: the match line and, while the
// match is open, its odds buttons (made anew on every opening, restored from the model's pick).
// A reused card briefly holds a group's row, which has no match roles: each role has its default.
DcRow {
    id: root

    required property string kind
    required property var row
    required property SelectCodeDcModel selection

    matchId: row.matchId ?? 0
    home: row.home
    away: row.away
    league: row.league ?? ""
    lose: row.lose
    letText: row.letText ?? ""
    dayText: row.dayText ?? ""
    timeText: row.timeText ?? ""
    fullTimeText: row.fullTime ?? ""
    started: row.started ?? false
    expanded: row.open ?? true
    picked: row.picked ?? false
    onToggleRequested: (id, open) => root.selection.onExpansionItemChanged(id, open)

    Loader {
        width: parent.width
        active: root.expanded
        sourceComponent: OddsButtons {
            objectName: "odds" + root.matchId
            kind: root.kind
            layout: root.kind === "SF" || root.kind === "SPF" ? "row" : root.kind === "CBF" ? "scores" : "wrap"
            sport: root.kind === "SF" && root.row.sport ? root.row.sport : ""
            matchId: root.matchId
            value: root.row.pick ?? ""
            odds: root.row.odds ?? []
            started: root.started
            changeHandler: (id, play, pick, odds) => root.selection.onChangeCode(id, play, pick, odds)
        }
    }
}
