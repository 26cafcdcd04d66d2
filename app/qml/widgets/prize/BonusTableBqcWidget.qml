import QtQuick
import Kelto.App

// The 6-match half-time/full-time pool: the prize floats.
BonusTableWidget {
    lot: "bqc"
    rows: [
        {
            name: "一等奖",
            condition: "猜中6场比赛的胜平负结果",
            amount: 0
        }
    ]
}
