import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// "开奖对比" of one ticket of 双色球, 大乐透, 排列5 or 七星彩 (the named pages set `game`): the draw
// tile with the issue chooser, the game's number panel, the history range whose query button
// (or a recent-count chip, or Enter) compares the ticket, and "命中结果": the optional pie and
// bar charts and one row per hit value, which opens the draws behind it.
// Not `ComponentBehavior: Bound`: the panel is chosen by a Loader.
BaseWidget {
    id: root

    property int game: Games.IdSsq
    // The issue chooser's choice; 0 (the latest-draw tile) until it reports one.
    property var tileIssue: 0
    property string ticket
    property bool pieShown: false
    property bool barShown: false
    readonly property HistoryHitModel hits: model
    readonly property alias flick: flick
    readonly property alias sheet: sheet
    readonly property alias queryPanel: queryPanel
    readonly property alias panel: panel
    readonly property alias results: results

    // The ticket is kept per game, as the code pickers keep theirs: the page shows it again when
    // the user comes back. `_kept` holds the kept text until the pad is ready for it.
    property string _kept: ""
    property bool _keptRead: false
    function _applyKept() {
        const pad = panel.item ? panel.item.model : null;
        if (_kept === "" || !pad || !pad.ready)
            return;
        if (root.game === Games.IdSsq || root.game === Games.IdDlt)
            pad.setCode(_kept);
        else
            pad.setCodeText(_kept);
        _kept = "";
    }
    KeptTextModel {
        id: kept
        onLoaded: (text, found) => {
            root._kept = found ? text : "";
            root._keptRead = true;
            root._applyKept();
        }
    }
    Connections {
        target: panel.item ? panel.item.model : null
        function onReadyChanged() {
            root._applyKept();
        }
    }
    onTicketChanged: if (_keptRead && _kept === "")
        kept.keep(ticket)
    Component.onCompleted: kept.load(root.game, KeptTextModel.TicketCode)

    function run(q) {
        if (!hits.query(ticket, q.queryString))
            Helpers.showNotification(root, "至少选一个号码进行比较", 3);
    }
    function scrollToResults() {
        flick.contentY = Math.max(0, Math.min(results.y, flick.contentHeight - flick.height));
    }
    // A reply's scroll to the results, kept until the user moves the page: the rows of a reply
    // are laid out a frame after it, so the first scroll may see the page before they grew it.
    property bool _scrollPending: false
    function _followResults() {
        if (_scrollPending)
            scrollToResults();
    }

    objectName: "lotHistoryHitPage"
    title: "开奖对比"
    model: HistoryHitModel {
        game: root.game
        onFailed: text => Helpers.showNotification(root, text, 3)
        onReplied: {
            root._scrollPending = true;
            Qt.callLater(root._followResults);
        }
    }
    actions: [
        HelpButton {
            onClicked: Helpers.showMarkdownDialog(root, "## 开奖对比\n\n查询号码和历史期奖号命中分布情况。")
        }
    ]

    HitDetailsSheet {
        id: sheet
    }
    HitDetailsDialog {
        id: dialog
    }

    Flickable {
        id: flick
        objectName: "pageFlick"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 24
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        onContentHeightChanged: root._followResults()
        onMovementStarted: root._scrollPending = false
        ScrollBar.vertical: ScrollBar {
            onPressedChanged: if (pressed)
                root._scrollPending = false
        }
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

            CodeTileWidget {
                Layout.fillWidth: true
                game: root.game
                issue: root.tileIssue
            }
            IssueDropdownButton {
                objectName: "issueChooser"
                Layout.fillWidth: true
                game: root.game
                onChanged: issue => {
                    if (issue > 0)
                        root.tileIssue = issue;
                }
            }

            StepTitle {
                step: 1
                title: "对比号码"
            }
            Loader {
                id: panel
                objectName: "numberPanel"
                Layout.fillWidth: true
                Layout.preferredHeight: item ? (item.fullHeight !== undefined ? item.fullHeight : item.contentHeight) : 0
                sourceComponent: root.game === Games.IdSsq || root.game === Games.IdDlt ? zonePanel : positionPanel
                Component {
                    id: zonePanel
                    DltCodeWidget {
                        game: root.game
                        interactive: false
                    }
                }
                Component {
                    id: positionPanel
                    QxcCodeWidget {
                        game: root.game
                    }
                }
                onLoaded: root.ticket = Qt.binding(() => panel.item.model.code)
            }

            StepTitle {
                step: 2
                title: "奖号范围"
                trailing: Component {
                    BusyIndicator {
                        objectName: "busy"
                        implicitWidth: 30
                        implicitHeight: 30
                        running: root.hits.busy
                        visible: running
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
                    game: root.game
                    hits: root.hits
                    sheet: sheet
                    dialog: dialog
                }
            }
        }
    }
}
