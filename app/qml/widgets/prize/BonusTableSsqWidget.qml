import QtQuick
import Kelto.App

// The 双色球 prize levels: six front balls, then the back ball.
BonusTableWidget {
    lot: "ssq"
    front: Settings.ballColor(Games.IdSsq, 0)
    back: Settings.ballColor(Games.IdSsq, 1)
    rows: [
        {
            name: "一等奖",
            condition: ["FFFFFF B"],
            amount: 0
        },
        {
            name: "二等奖",
            condition: ["FFFFFF o"],
            amount: 0
        },
        {
            name: "三等奖",
            condition: ["FFFFFo B"],
            amount: 3000
        },
        {
            name: "四等奖",
            condition: ["FFFFFo o", "FFFFoo B"],
            amount: 200
        },
        {
            name: "五等奖",
            condition: ["FFFFoo o", "FFFooo B"],
            amount: 10
        },
        {
            name: "六等奖",
            condition: ["FFoooo B", "Fooooo B", "oooooo B"],
            amount: 5
        }
    ]
}
