import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// "号码分析" of 双色球, 大乐透, 七乐彩, 排列5, 七星彩 or 快乐8 (the named pages set `game`): the
// game's pad (with the issue chooser of its omission values; the pick is the selection page's
// own, kept under "s_" and the game, except on 快乐8), the history range shared by every
// analysis page (the one kept for 快乐8), and "分析结果": the draws of the range with a ball per
// drawn number, solid where the pick holds it, shown as number or property by the chips.
// The table header stays in sight while the rows scroll.
// Not `ComponentBehavior: Bound`: the pad is chosen by a Loader.
BaseWidget {
    id: root

    property int game: Games.IdSsq
    readonly property bool keno: game === Games.IdKl8
    readonly property CodeAnalysisModel analysis: model
    readonly property string pickText: pad.item ? pad.item.pickText : ""
    readonly property var selection: pad.item ? pad.item.selection : null
    readonly property alias flick: flick
    readonly property alias queryPanel: queryPanel
    readonly property alias results: results
    readonly property alias table: table
    readonly property alias group: group

    function run(q) {
        if (!analysis.query(pickText, q.queryString))
            Helpers.showNotification(root, "至少选一个号码进行比较", 3);
    }
    function scrollToResults() {
        flick.contentY = Math.max(0, Math.min(results.y, flick.contentHeight - flick.height));
    }

    objectName: "codeAnalysisPage"
    title: "号码分析"
    model: CodeAnalysisModel {
        game: root.game
        onFailed: text => Helpers.showNotification(root, text, 3)
        onReplied: Qt.callLater(root.scrollToResults)
    }
    actions: [
        HelpButton {
            onClicked: Helpers.showMarkdownDialog(root, "## 号码分析\n\n查询号码和历史号命中分布情况。")
        }
    ]

    ScrollGroup {
        id: group
    }

    Component {
        id: zonePad
        Column {
            readonly property alias selection: zones
            readonly property string pickText: zones.code
            SelectCodeModel {
                id: zones
                game: root.game
                Component.onCompleted: init()
            }
            Loader {
                width: parent.width
                sourceComponent: root.game === Games.IdQlc ? oneZone : twoZones
                Component {
                    id: twoZones
                    DltButton {
                        model: zones
                    }
                }
                Component {
                    id: oneZone
                    QlcButton {
                        model: zones
                    }
                }
            }
        }
    }
    Component {
        id: positionPad
        QxcButton {
            readonly property alias selection: positions
            readonly property string pickText: positions.code
            model: positions
            SelectCodeQxcModel {
                id: positions
                game: root.game
                Component.onCompleted: init()
            }
        }
    }
    Component {
        id: kenoPad
        Kl8SimpleOmitButton {
            readonly property alias selection: keno
            readonly property string pickText: {
                const flags = keno.redFlags, values = keno.redValue, out = [];
                for (let i = 0; i < flags.length; ++i) {
                    if (flags[i])
                        out.push(String(values[i]).padStart(2, "0"));
                }
                return out.join(" ");
            }
            model: keno
            Kl8SimpleOmitCodeController {
                id: keno
                Component.onCompleted: onChangeIssue(0)
            }
        }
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

            StepTitle {
                step: 1
                title: "请选择要分析号码"
            }
            IssueDropdownButton {
                Layout.fillWidth: true
                visible: !root.keno
                game: root.game
                onChanged: issue => {
                    if (root.selection)
                        root.selection.onChangeIssue(issue);
                }
            }
            Loader {
                id: pad
                objectName: "numberPad"
                Layout.fillWidth: true
                Layout.preferredHeight: item ? item.implicitHeight : 0
                sourceComponent: root.keno ? kenoPad : (root.game === Games.IdP5 || root.game === Games.IdQxc ? positionPad : zonePad)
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
                            running: root.analysis.busy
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
                // Every analysis page keeps the range of 快乐8.
                game: Games.IdKl8
                showQueryButton: true
                onReported: q => root.run(q)
            }

            StepTitle {
                id: results
                objectName: "resultsTitle"
                step: 3
                title: "分析结果"
            }
            Label {
                objectName: "emptyNote"
                Layout.fillWidth: true
                Layout.topMargin: 24
                Layout.bottomMargin: 24
                visible: root.analysis.rows.length === 0
                horizontalAlignment: Text.AlignHCenter
                text: "💡 空白"
                font.pixelSize: 12
                color: root.Material.hintTextColor
            }
            AnalysisTable {
                id: table
                objectName: "analysisTable"
                Layout.fillWidth: true
                visible: root.analysis.rows.length > 0
                analysis: root.analysis
                group: group
            }
        }
    }

    // The table's header stays at the top while the rows scroll under it.
    AnalysisTableHeader {
        objectName: "pinnedHeader"
        x: column.x
        width: column.width
        z: 2
        visible: table.visible && (flick.contentY, column.y + table.y < flick.contentY) && column.y + table.y + table.height > flick.contentY + height
        analysis: root.analysis
        group: group
        cellWidth: table.cellWidth
    }
}
