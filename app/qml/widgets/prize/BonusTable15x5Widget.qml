import QtQuick
import Kelto.App

// The 15选5 prize levels.
BonusTableWidget {
    lot: "15x5"
    rows: [
        {
            name: "特等奖",
            condition: "中5连4",
            amount: 0
        },
        {
            name: "一等奖",
            condition: "5个号全中",
            amount: 0
        },
        {
            name: "二等奖",
            condition: "中任意四个号",
            amount: 10
        }
    ]
}
