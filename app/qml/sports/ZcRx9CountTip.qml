import QtQuick
import Kelto.App

// The any-9 count line: bets and money, or "至少选9场比赛".
PoolCountTip {
    hintLead: "至少选"
    hintDigit: "9"
    hintTail: "场比赛"
}
