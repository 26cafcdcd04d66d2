pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// "号码跟随" of 快乐8: a draw's details with the issue chooser, up to 20 numbers on the pad
// (a 21st drops the earliest), the follow choice and the history range whose query button
// asks the server; then one bar tile per number 01 … 80, whose click opens its pairs.
BaseWidget {
    id: root

    property var issue: 0
    readonly property alias pad: pad
    readonly property alias sheet: sheet
    readonly property alias tiles: tiles

    title: "号码跟随"
    model: FollowKl8Model {
        onMessage: text => Helpers.showNotification(root, text, 3)
    }

    actions: [
        HelpMarkdownButton {
            objectName: "helpButton"
            markdown: "## 跟随号码\n\n跟随号码是相对于上期号码而言，定义当前期开出的号码为上期号码的跟随号码。\n\n"
                      + "例如：上期开出 01 05 12 …，本期开出 03 05 57 …，则本期的 03、05、57 等号码都是上期 01、05、12 等每个号码的跟随号码。"
                      + "选择 01 并按 **跟随号码** 统计，即数出每个号码在含 01 的开奖的下一期中出现的次数；"
                      + "按 **被跟随号码** 统计，则数出含 01 的开奖的上一期中每个号码出现的次数。"
        }
    ]

    Kl8SimpleCodeController {
        id: pad
        max: 20
    }

    PageScroll {
        anchors.fill: parent
        spacing: 8
        maxWidth: 900

        Item {
            width: 1
            height: 2
        }

        CodeTileWidget {
            objectName: "drawTile"
            width: parent.width
            game: Games.IdKl8
            issue: root.issue
        }

        IssueDropdownButton {
            objectName: "issueChooser"
            width: parent.width
            game: Games.IdKl8
            onChanged: issue => root.issue = issue
        }

        CardBox {
            width: parent.width
            FollowPadStep {
                objectName: "padStep"
                width: parent.width
                step: 1
                controller: pad
            }
        }

        CardBox {
            width: parent.width
            FollowStepTitle {
                step: 2
                title: "跟随类别"
            }
            Row {
                leftPadding: 12
                RadioButton {
                    objectName: "followedOption"
                    text: "被跟随号码"
                    checked: !root.model.follow
                    onToggled: root.model.follow = false
                }
                RadioButton {
                    objectName: "followOption"
                    text: "跟随号码"
                    checked: root.model.follow
                    onToggled: root.model.follow = true
                }
            }
        }

        CardBox {
            width: parent.width
            FollowStepTitle {
                step: 3
                title: "奖号范围"
                BusyIndicator {
                    objectName: "queryBusy"
                    width: 24
                    height: 24
                    visible: root.model.busy
                    running: visible
                }
            }
            QueryContent {
                objectName: "queryPanel"
                width: parent.width
                game: Games.IdKl8
                showQueryButton: true
                onReported: q => root.model.query(pad.numbers, q.queryString)
            }
        }

        CardBox {
            width: parent.width
            FollowTiles {
                id: tiles
                objectName: "result"
                width: parent.width
                step: 4
                title: "跟随分析结果"
                model: root.model
                onOpened: n => sheet.show(n)
            }
        }
    }

    FollowSheet {
        id: sheet
        model: root.model
    }
}
