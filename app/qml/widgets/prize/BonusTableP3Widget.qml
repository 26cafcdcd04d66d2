import QtQuick
import Kelto.App

// The 排列3 prize levels.
BonusTableWidget {
    lot: "p3"
    rows: [
        {
            name: "直选",
            condition: "与开奖号相同，顺序一致",
            amount: 1040
        },
        {
            name: "组三",
            condition: "与开奖号相同，顺序不限",
            amount: 346
        },
        {
            name: "组六",
            condition: "与开奖号相同，顺序不限",
            amount: 173
        }
    ]
}
