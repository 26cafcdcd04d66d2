import QtQuick
import Kelto.App

// Any 9 of 14 matches: the prize floats.
BonusTableWidget {
    lot: "rx9"
    rows: [
        {
            name: "一等奖",
            condition: "猜中其中9场比赛的胜平负结果",
            amount: 0
        }
    ]
}
