import QtQuick
import Kelto.App

// The shorter statistics table of the 快乐8 omission rows: nine figures.
StatsOmitTableWidget {
    columns: [["出现次数", "c1"], ["出现频率", "r"], ["平均遗漏", "m"], ["最大遗漏", "x"],
        ["上次遗漏", "p"], ["本次遗漏", "v"], ["欲出几率", "pr"], ["连出次数", "lc"], ["最大连出", "lcx"]]
    columnSpacing: 56
}
