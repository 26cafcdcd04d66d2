import QtQuick
import Kelto.App

// The 七星彩 prize levels; only the matched positions are drawn.
BonusTableWidget {
    lot: "qxc"
    front: Settings.ballColor(Games.IdQxc, 0)
    back: Settings.ballColor(Games.IdQxc, 1)
    tip: "💡 所有中奖条件均需对位，详细规则以官方公告为准。"
    rows: [
        {
            name: "一等奖",
            condition: ["FFFFFF B"],
            amount: 0
        },
        {
            name: "二等奖",
            condition: ["FFFFFF"],
            amount: 0
        },
        {
            name: "三等奖",
            condition: ["FFFFF B"],
            amount: 3000
        },
        {
            name: "四等奖",
            condition: ["FFFFF", "FFFF B"],
            amount: 500
        },
        {
            name: "五等奖",
            condition: ["FFFF", "FFF B"],
            amount: 30
        },
        {
            name: "六等奖",
            condition: ["FFF", "FF B", "F B", "B"],
            amount: 5
        }
    ]
}
