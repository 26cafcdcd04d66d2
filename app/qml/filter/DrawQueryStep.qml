pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// Step ⑴ of the past-draw editors: the history query panel, 72 % of the width, editing the
// record's query in place; made again at every load so that a loaded query shows.
Column {
    id: root

    required property int game
    required property QueryItemModel query
    required property int generation

    width: parent ? parent.width : 400
    spacing: 3

    EditorHeading {
        text: "⑴ 与历史开奖号码比较"
    }
    Label {
        width: root.width
        wrapMode: Text.Wrap
        font.pixelSize: 12
        opacity: 0.8
        text: "🔔只有按期数查询方式会针对当前期往前推算，其他方式可能查询到当前期之后奖号"
    }
    Repeater {
        model: [root.generation]

        QueryContent {
            required property int modelData
            objectName: "queryPanel"
            x: (root.width - width) / 2
            width: root.width * 0.72
            game: root.game
            query: root.query
        }
    }
}
