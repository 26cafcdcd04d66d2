import QtQuick
import Kelto.App

// The goals count line, in grey: bets and money, or "每场比赛至少选1个号码".
PoolCountTip {
    grey: true
}
