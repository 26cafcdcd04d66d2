import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// "/tools_HistoryHit": how many of up to 20 picked keno numbers came out in each draw of a
// history range: the last picked draw's tile, the pad with its count line, the range whose
// query button (or a chip, or Enter) compares, and "命中结果": the optional pie and bar charts
// and one row per hit count, which opens its draws with the picked numbers in red.
BaseWidget {
    id: root

    readonly property int game: Games.IdKl8
    property bool pieShown: false
    property bool barShown: false
    readonly property HistoryHitModel hits: model
    readonly property alias pad: pad
    readonly property alias flick: flick
    readonly property alias sheet: sheet
    readonly property alias queryPanel: queryPanel
    readonly property alias results: results
    readonly property int picked: pad.numbers.length

    function run(q) {
        if (!hits.queryKl8(pad.numbers, q.queryString))
            Helpers.showNotification(root, "至少选一个号码进行比较", 3);
    }
    function scrollToResults() {
        flick.contentY = Math.max(0, Math.min(results.y, flick.contentHeight - flick.height));
    }

    objectName: "kl8HistoryHitPage"
    title: "开奖对比"
    model: HistoryHitModel {
        game: Games.IdKl8
        onFailed: text => Helpers.showNotification(root, text, 3)
        onReplied: Qt.callLater(root.scrollToResults)
    }
    actions: [
        HelpButton {
            onClicked: Helpers.showMarkdownDialog(root, "## 开奖对比\n\n查询号码和历史期奖号命中分布情况。")
        }
    ]

    Kl8SimpleCodeController {
        id: pad
        max: 20
    }

    HitDetailsSheet {
        id: sheet
    }

    Flickable {
        id: flick
        objectName: "pageFlick"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 24
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}
        Behavior on contentY {
            enabled: !flick.moving
            NumberAnimation {
                duration: 250
                easing.type: Easing.OutCubic
            }
        }

        ColumnLayout {
            id: column
            width: Math.min(flick.width - 24, 960)
            x: (flick.width - width) / 2
            y: 12
            spacing: 6

            LastCodeTileV2 {
                Layout.fillWidth: true
            }

            StepTitle {
                step: 1
                title: "请选择要对比号码"
                trailing: Component {
                    IconToolButton {
                        objectName: "clearButton"
                        visible: root.picked > 0
                        name: "clear"
                        tip: "清空"
                        onClicked: pad.clear()
                    }
                }
            }
            Kl8SimpleButton {
                objectName: "kenoPad"
                Layout.fillWidth: true
                model: pad
            }
            Label {
                objectName: "countLine"
                Layout.fillWidth: true
                Layout.topMargin: 9
                Layout.bottomMargin: 9
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.StyledText
                readonly property string accent: "<font color=\"" + Theme.accent + "\">"
                text: root.picked > 0 ? "已选" + accent + " " + root.picked + " </font>个号码" : "至少选" + accent + " 1 </font>个号码"
            }

            StepTitle {
                step: 2
                title: "奖号范围"
                trailing: Component {
                    Item {
                        implicitWidth: 60
                        implicitHeight: 30
                        BusyIndicator {
                            objectName: "busy"
                            anchors.centerIn: parent
                            width: 30
                            height: 30
                            running: root.hits.busy
                            visible: running
                        }
                    }
                }
            }
            QueryContent {
                id: queryPanel
                objectName: "queryContent"
                Layout.fillWidth: true
                Layout.preferredHeight: implicitHeight
                game: root.game
                showQueryButton: true
                onReported: q => root.run(q)
            }

            StepTitle {
                id: results
                objectName: "resultsTitle"
                step: 3
                title: "命中结果"
                trailing: Component {
                    Row {
                        IconToolButton {
                            objectName: "pieButton"
                            name: "pie"
                            tip: root.pieShown ? "隐藏饼图" : "显示饼图"
                            checkable: true
                            checked: root.pieShown
                            onClicked: root.pieShown = !root.pieShown
                        }
                        IconToolButton {
                            objectName: "barButton"
                            name: "bars"
                            tip: root.barShown ? "隐藏柱状图" : "显示柱状图"
                            checkable: true
                            checked: root.barShown
                            onClicked: root.barShown = !root.barShown
                        }
                    }
                }
            }

            Label {
                objectName: "emptyNote"
                Layout.fillWidth: true
                Layout.topMargin: 60
                Layout.bottomMargin: 60
                visible: root.hits.rows.length === 0
                horizontalAlignment: Text.AlignHCenter
                text: "💡 空白"
                color: root.Material.hintTextColor
            }

            SimplePieChart {
                objectName: "pieChart"
                Layout.fillWidth: true
                Layout.topMargin: 9
                Layout.preferredHeight: Math.min(width / 2, 240)
                visible: root.pieShown && root.hits.rows.length > 0
                chartData: root.hits.chartData
            }
            SimpleBarChart {
                objectName: "barChart"
                Layout.fillWidth: true
                Layout.preferredHeight: width / 2.4
                Layout.margins: 6
                visible: root.barShown && root.hits.rows.length > 0
                bars: root.hits.bars
            }

            Repeater {
                objectName: "hitRows"
                model: root.hits.rows
                HitRowCodeWidget {
                    Layout.fillWidth: true
                    game: Games.IdKl8
                    hits: root.hits
                    sheet: sheet
                }
            }
        }
    }
}
