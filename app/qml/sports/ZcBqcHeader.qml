import QtQuick
import Kelto.App

// The half/full-time header: bets or "每场比赛至少选1场比赛", the actions and the share button.
PoolHeader {
    id: root
    tip: PoolCountTip {
        model: root.model
        hintTail: "场比赛"
    }
}
