import QtQuick
import Kelto.App

// The 七乐彩 prize levels: seven basic balls, the special number in blue where it counts.
BonusTableWidget {
    lot: "qlc"
    rows: [
        {
            name: "一等奖",
            condition: ["FFFFFFF"],
            amount: 0
        },
        {
            name: "二等奖",
            condition: ["FFFFFF B"],
            amount: 0
        },
        {
            name: "三等奖",
            condition: ["FFFFFF o"],
            amount: 0
        },
        {
            name: "四等奖",
            condition: ["FFFFFo B"],
            amount: 200
        },
        {
            name: "五等奖",
            condition: ["FFFFFo o"],
            amount: 50
        },
        {
            name: "六等奖",
            condition: ["FFFFoo B"],
            amount: 10
        },
        {
            name: "七等奖",
            condition: ["FFFFoo o"],
            amount: 5
        }
    ]
}
