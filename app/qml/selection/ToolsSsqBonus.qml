import QtQuick
import Kelto.App

// The 双色球 prize calculator: plain or red banker/drag tickets, red and blue balls.
BonusCalculator {
    game: Games.IdSsq
    kinds: [
        {
            text: "普通",
            type: 0
        },
        {
            text: "胆拖",
            type: 1
        }
    ]
    tiles: ({
            red: {
                label: " 红球 ",
                title: "红球 - 个数",
                min: m => 6,
                max: m => 33,
                op: "changeRedBuy"
            },
            blue: {
                label: " 蓝球 ",
                title: "蓝球 - 个数",
                min: m => 1,
                max: m => 16,
                op: "changeBlueBuy"
            },
            redDan: {
                label: " 红球胆码 ",
                title: "红球 - 胆码个数",
                min: m => 1,
                max: m => 5,
                op: "changeRedDan"
            },
            redTuo: {
                label: " 红球拖码 ",
                title: "红球 - 拖码个数",
                min: m => m.redTuoMin,
                max: m => m.redTuoMax,
                op: "changeRedTuo"
            },
            redHit: {
                label: " 红球 ",
                title: "红球 - 命中",
                min: m => 0,
                max: m => 6,
                op: "changeRedHit"
            },
            blueHit: {
                label: " 蓝球 ",
                title: "蓝球 - 命中",
                min: m => 0,
                max: m => 1,
                op: "changeBlueHit"
            },
            redHitDan: {
                label: " 红球胆码 ",
                title: "红球 - 胆码命中",
                min: m => 0,
                max: m => Math.min(m.redDan, 6),
                op: "changeRedHitDan"
            },
            redHitTuo: {
                label: " 红球拖码 ",
                title: "红球 - 拖码命中",
                min: m => 0,
                max: m => Math.min(m.redTuo, 6),
                op: "changeRedHitTuo"
            }
        })
}
