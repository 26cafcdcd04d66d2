import QtQuick
import Kelto.App

// The any-9 header: bets or "至少选9场比赛", the actions and the share button.
PoolHeader {
    id: root
    tip: ZcRx9CountTip {
        model: root.model
    }
}
