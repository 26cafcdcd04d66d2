import QtQuick
import Kelto.App

// The 七乐彩 prize calculator: plain or banker/drag tickets. The special number is one number of
// the ticket beside its basic hits: a plain ticket asks whether it holds it (only while a
// number bought is not a basic hit), a banker ticket where it is.
BonusCalculator {
    game: Games.IdQlc
    specialPlaces: true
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
                min: m => 7,
                max: m => 30,
                op: "changeRedBuy"
            },
            redDan: {
                label: " 红球胆码 ",
                title: "红球 - 胆码个数",
                min: m => 1,
                max: m => 6,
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
                max: m => 7,
                op: "changeRedHit"
            },
            blueHit: {
                label: " 特别号码 ",
                title: "特别号码 - 命中",
                min: m => 0,
                max: m => m.specialMax,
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
