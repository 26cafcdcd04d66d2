import QtQuick
import Kelto.App

// The 大乐透 prize levels: five front balls, then two back balls.
BonusTableWidget {
    lot: "dlt"
    front: Settings.ballColor(Games.IdDlt, 0)
    back: Settings.ballColor(Games.IdDlt, 1)
    rows: [
        {
            name: "一等奖",
            condition: ["FFFFF BB"],
            amount: 0
        },
        {
            name: "二等奖",
            condition: ["FFFFF oB"],
            amount: 0
        },
        {
            name: "三等奖",
            condition: ["FFFFF oo"],
            amount: 10000
        },
        {
            name: "四等奖",
            condition: ["FFFFo BB"],
            amount: 3000
        },
        {
            name: "五等奖",
            condition: ["FFFFo oB"],
            amount: 300
        },
        {
            name: "六等奖",
            condition: ["FFFoo BB"],
            amount: 200
        },
        {
            name: "七等奖",
            condition: ["FFFFo oo"],
            amount: 100
        },
        {
            name: "八等奖",
            condition: ["FFFoo oB", "FFooo BB"],
            amount: 15
        },
        {
            name: "九等奖",
            condition: ["FFFoo oo", "FFooo oB", "Foooo BB", "ooooo BB"],
            amount: 5
        }
    ]
}
