import QtQuick
import Kelto.App

// What the program is (closable for good).
TipWidget {
    name: "displayBanner.5"

    MarkdownText {
        width: parent.width
        markdown: "🔊️️ 本软件是**历史奖号**查询分析工具。\n\n🔊️️ 软件**无购彩业务**，无预测、推荐。\n\n💡️ 软件仅在启动后更新数据，如奖号、对阵不是最新请等几秒再切换标签查看。"
    }
}
