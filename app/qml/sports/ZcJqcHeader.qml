import QtQuick
import Kelto.App

// The goals header: bets or "每场比赛至少选1个号码", the actions and the share button.
PoolHeader {
    id: root
    tip: PoolCountTip {
        model: root.model
    }
}
