import QtQuick
import Kelto.App

// The 14-match count line: bets and money, or "每场比赛至少选1个号码".
PoolCountTip {}
