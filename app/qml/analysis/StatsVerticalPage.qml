pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// "纵向统计" (argument: the game): the draw, the positions to compare ("比较位置"), the files
// ("统计文件") and "统计" (also Enter in the draw field), then one card per file with its hit
// counts, runs and run-length tallies. A change of the draw or of a position removes the
// cards until the next "统计".
BaseWidget {
    id: root

    readonly property alias drawField: drawField
    readonly property alias chips: chips
    readonly property alias fileList: fileList
    readonly property alias cards: cards

    title: "纵向统计"
    model: StatsVerticalModel {
        game: root.argument ?? 0
    }
    onModelReady: m => m.init()

    readonly property string helpText: "## 纵向\n\n"
        + "单个媒体分别命中的场次（从上往下（竖着看，即纵向）看命中情况。\n\n"
        + "### 纵向连续命中\n\n"
        + "例如 30 个媒体的命中场次依次为:\n\n"
        + "`9 10 11 12 12 11 10 9 9 12 11 10 12 12 12 9 10 11 11 9 12 10 10 11 9 12 12 11 10 9`\n\n"
        + "连续命中 9 场最多 2 个，10 场最多 2 个，11 场最多 2 个，12 场最多 3 个。\n\n"
        + "### 纵向组数、段数\n\n"
        + "例如 32 个命中场次:\n\n"
        + "`5 5 6 5 5 5 7 7 6 5 5 4 4 4 6 6 5 7 5 5 5 6 4 4 5 5 7 7 7 6 5 5`\n\n"
        + "相邻相同的合并后:\n\n"
        + "`5 6 5 7 6 5 4 6 5 7 5 6 4 5 7 6 5`\n\n"
        + "对应的连续个数:\n\n"
        + "`2 1 3 2 1 2 3 2 1 1 3 1 2 2 3 1 2`\n\n"
        + "中 5 场: 连续 2 到 3 个的有 6 组，其中连续 3 个的有 2 组；\n\n"
        + "中 7 场: 连续 2 个的有 1 组，连续 3 个的有 1 组。\n\n"
        + "### 纵向组数差值\n\n"
        + "两组数据的同一命中场次、同一连续范围的组数相减，例如 A 组 5 场连续 2~3 个有 3 组，"
        + "B 组有 2 组，差值为 3-2=1。"

    actions: HelpButton {
        objectName: "helpButton"
        onClicked: Helpers.showMarkdownDialog(root, root.helpText)
    }

    PageScroll {
        anchors.fill: parent
        spacing: 8
        maxWidth: 1000

        Item {
            width: 1
            height: 4
        }

        CardBox {
            width: parent.width
            padding: 8
            Label {
                text: "开奖号码"
                font.bold: true
            }
            CodeTextField {
                id: drawField
                objectName: "drawField"
                width: parent.width
                game: root.model.game
                text: ""
                onChanged: t => root.model.onChangeCode(t)
            }
        }

        Connections {
            target: drawField.field
            function onAccepted() {
                root.model.calc();
            }
        }

        CardBox {
            width: parent.width
            padding: 8
            Label {
                text: "比较位置"
                font.bold: true
            }
            ChoiceChipList {
                id: chips
                objectName: "positionChips"
                width: parent.width
                labels: root.model.labels
                flags: root.model.flags
                onSelect: (index, state) => root.model.onCheckChanged(index, state)
            }
            Item {
                width: 1
                height: 6
            }
        }

        FileCodeList {
            id: fileList
            objectName: "fileList"
            width: parent.width
            title: "统计文件"
            list: root.model.files
            game: root.model.game
        }

        Button {
            objectName: "countButton"
            anchors.horizontalCenter: parent.horizontalCenter
            highlighted: true
            text: "统计"
            onClicked: root.model.calc()
        }

        Repeater {
            id: cards
            objectName: "cards"
            model: root.model.cards
            delegate: CardBox {
                id: card
                required property var modelData
                objectName: "verticalCard" + modelData.index
                width: parent ? parent.width : 0
                padding: 8
                readonly property alias body: body

                Label {
                    objectName: "cardTitle"
                    width: parent.width
                    visible: text !== ""
                    text: card.modelData.title
                    font.bold: true
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 9
                    elide: Text.ElideMiddle
                }
                VerticalDataWidget {
                    id: body
                    width: parent.width
                    source: root.model
                    index: card.modelData.index
                }
            }
        }

        Item {
            width: 1
            height: 12
        }
    }
}
