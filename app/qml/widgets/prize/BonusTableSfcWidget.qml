import QtQuick
import Kelto.App

// The 14-match pool: every prize floats.
BonusTableWidget {
    lot: "sfc"
    rows: [
        {
            name: "一等奖",
            condition: "猜中全部14场比赛的胜平负结果",
            amount: 0
        },
        {
            name: "二等奖",
            condition: "猜中其中13场比赛的胜平负结果",
            amount: 0
        }
    ]
}
