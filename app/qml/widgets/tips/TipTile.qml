import QtQuick

// Where the draws come from.
TipBox {
    icon: "🀄️"

    TipLine {
        text: "数据来源于彩票中心官方网站"
    }
    TipLine {
        text: "请以彩票中心官方网站公布数据为准"
    }
}
