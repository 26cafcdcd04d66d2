import QtQuick
import Kelto.App

// The 排列5 prize level.
BonusTableWidget {
    lot: "p5"
    rows: [
        {
            name: "一等奖",
            condition: "与开奖号相同且顺序一致",
            amount: 100000
        }
    ]
}
