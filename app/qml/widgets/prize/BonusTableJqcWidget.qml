import QtQuick
import Kelto.App

// The 4-match goals pool: the prize floats.
BonusTableWidget {
    lot: "jqc"
    rows: [
        {
            name: "一等奖",
            condition: "猜中4场比赛主客队进球数",
            amount: 0
        }
    ]
}
