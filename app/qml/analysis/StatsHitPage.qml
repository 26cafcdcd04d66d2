pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// "中奖查询" (argument: HitArguments {"id", "files"}): the draw, the files to check ("统计文件"),
// the prize rules and "查询" (also Enter in the draw field), then one card per file with how
// its codes hit the draw. A change of the draw removes the cards until the next "查询".
BaseWidget {
    id: root

    readonly property alias drawField: drawField
    readonly property alias fileList: fileList
    readonly property alias cards: cards

    title: "中奖查询"
    model: StatsHitModel {
        arguments: root.argument
        onMessage: text => Helpers.showNotification(root, text, 3)
    }
    onModelReady: m => m.init()

    readonly property string helpText: ["## 中奖查询", "### 使用方法", "⑴ **粘贴** 或 **输入** 开奖号码",
        "⑵ 选择需要查询的 **文件**", "🀄️ 文件导入支持`.txt` `.jsm` `.zsm` 格式号码", "🀄️ 粘贴号码不支持媒体格式号码",
        "⑶ 点 **查询** 看结果", "### 什么是平均命中?", "所有（命中1*注数+命中2*注数...）和值/注数", "### 什么是峰值命中?",
        "命中注数最多的命中"].join("\n\n")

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
                text: root.model.code
                placeholder: root.model.placeholder
                onChanged: t => root.model.onChangeCode(t)
            }
        }

        Connections {
            target: drawField.field
            function onAccepted() {
                root.model.calc();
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

        RowLayout {
            width: parent.width
            spacing: 12
            Item {
                Layout.fillWidth: true
            }
            BonusRuleButton {
                objectName: "ruleButton"
                game: root.model.game
            }
            Button {
                objectName: "queryButton"
                highlighted: true
                text: "查询"
                onClicked: root.model.calc()
            }
            Item {
                Layout.fillWidth: true
            }
        }

        Repeater {
            id: cards
            objectName: "cards"
            model: root.model.cards
            delegate: CardBox {
                id: card
                required property var modelData
                objectName: "hitCard" + modelData.index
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
                HitDataWidget {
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
