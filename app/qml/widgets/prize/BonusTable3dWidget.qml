import QtQuick
import Kelto.App

// The 福彩3D prize levels.
BonusTableWidget {
    lot: "3d"
    rows: [
        {
            name: "直选",
            condition: "与奖号按位相符",
            amount: 1040
        },
        {
            name: "组三",
            condition: "与奖号相同，顺序不限，且任意两位号码相同",
            amount: 346
        },
        {
            name: "组六",
            condition: "与奖号相同，顺序不限",
            amount: 173
        }
    ]
}
