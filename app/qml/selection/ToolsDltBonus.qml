import QtQuick
import Kelto.App

// The 大乐透 prize calculator: plain tickets or bankers and drags in either or both zones,
// blue front and yellow back balls, and "追加".
BonusCalculator {
    game: Games.IdDlt
    redColor: "#2196f3"
    blueColor: "#f9a825"
    hasAppend: true
    kinds: [
        {
            text: "普通",
            type: 0
        },
        {
            text: "前区胆拖",
            type: 1
        },
        {
            text: "后区胆拖",
            type: 2
        },
        {
            text: "双区胆拖",
            type: 3
        }
    ]
    tiles: ({
            red: {
                label: " 前区 ",
                title: "前区 - 个数",
                min: m => 5,
                max: m => 35,
                op: "changeRedBuy"
            },
            blue: {
                label: " 后区 ",
                title: "后区 - 个数",
                min: m => 2,
                max: m => 12,
                op: "changeBlueBuy"
            },
            redDan: {
                label: " 前区胆码 ",
                title: "前区 - 胆码个数",
                min: m => 0,
                max: m => 4,
                op: "changeRedDan"
            },
            redTuo: {
                label: " 前区拖码 ",
                title: "前区 - 拖码个数",
                min: m => m.redTuoMin,
                max: m => m.redTuoMax,
                op: "changeRedTuo"
            },
            blueDan: {
                label: " 后区胆码 ",
                title: "后区 - 胆码个数",
                min: m => 0,
                max: m => 1,
                op: "changeBlueDan"
            },
            blueTuo: {
                label: " 后区拖码 ",
                title: "后区 - 拖码个数",
                min: m => m.blueTuoMin,
                max: m => m.blueTuoMax,
                op: "changeBlueTuo"
            },
            redHit: {
                label: " 前区 ",
                title: "前区 - 命中",
                min: m => 0,
                max: m => 5,
                op: "changeRedHit"
            },
            blueHit: {
                label: " 后区 ",
                title: "后区 - 命中",
                min: m => 0,
                max: m => 2,
                op: "changeBlueHit"
            },
            redHitDan: {
                label: " 前区胆码 ",
                title: "前区 - 胆码命中",
                min: m => 0,
                max: m => m.redDan,
                op: "changeRedHitDan"
            },
            redHitTuo: {
                label: " 前区拖码 ",
                title: "前区 - 拖码命中",
                min: m => 0,
                max: m => Math.min(m.redTuo, 5),
                op: "changeRedHitTuo"
            },
            blueHitDan: {
                label: " 后区胆码 ",
                title: "后区胆码",
                min: m => 0,
                max: m => m.blueDan,
                op: "changeBlueHitDan"
            },
            blueHitTuo: {
                label: " 后区拖码 ",
                title: "后区拖码",
                min: m => 0,
                max: m => 2,
                op: "changeBlueHitTuo"
            }
        })
}
