pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// The tip of every media page; closed for good under "tip.media".
TipWidget {
    id: root

    name: "media"

    MarkdownText {
        width: parent.width
        markdown: "🔊️️ **Vantrel媒体**：是一个高级**机选**功能，利用**幸运数字**+**期号**生成号码。可以查询最近100期历史命中情况！"
    }
}
