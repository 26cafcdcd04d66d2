import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// "/tools_HistoryHitP3" and "/tools_HistoryHit3d" (the game is the route's argument): the past
// draws of a 3-digit number, 直选 or 组选 (kept per game), each with up to three draws before
// and after it; the columns follow the page's width. A row opens the trend table "基本走势"
// ending at its issue; the step-2 button opens the omission trend of the mode's chart set.
// Enter in the number field or the range panel runs the query.
BaseWidget {
    id: root

    readonly property int game: typeof argument === "number" ? argument : Games.IdP3
    property string drawText
    readonly property P3HistoryHitModel hits: model
    readonly property var columns: hits.columns(width)
    readonly property alias flick: flick
    readonly property alias queryPanel: queryPanel
    readonly property alias codeField: codeField
    readonly property alias results: results

    function run() {
        if (!hits.query(drawText, queryPanel.q.queryString))
            Helpers.showNotification(root, "至少选一个号码进行比较", 3);
    }
    function scrollToResults() {
        flick.contentY = Math.max(0, Math.min(results.y, flick.contentHeight - flick.height));
    }
    function openRow(issue) {
        Router.push("/charts_table", hits.tableArguments(issue));
    }

    objectName: "p3HistoryHitPage"
    title: "开奖对比"
    model: P3HistoryHitModel {
        game: root.game
        onFailed: text => Helpers.showNotification(root, text, 3)
        onReplied: Qt.callLater(root.scrollToResults)
    }
    onModelReady: m => m.load()
    actions: [
        HelpButton {
            onClicked: Helpers.showMarkdownDialog(root, "## 开奖对比\n\n查询号码和历史期奖号命中分布情况。")
        }
    ]

    component Cells: RowLayout {
        id: cells
        required property var texts
        property bool header: false
        spacing: 0
        Repeater {
            model: root.columns
            Label {
                required property int index
                required property string modelData
                Layout.preferredWidth: index === 0 ? 60 : (cells.width - 60) / (root.columns.length - 1)
                Layout.fillHeight: true
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: cells.header ? modelData : (cells.texts[modelData] ?? "-")
                font.pixelSize: 13
                font.weight: cells.header ? Font.Medium : Font.Normal
                font.family: cells.header ? root.font.family : "Noto Sans Mono CJK SC"
                color: cells.header ? root.Material.foreground : (modelData === "当前期" ? Theme.accent : root.Material.foreground)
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
                title: "对比号码"
            }
            CodeTextField {
                id: codeField
                objectName: "drawInput"
                Layout.fillWidth: true
                game: root.game
                placeholder: "123"
                onChanged: t => root.drawText = t
                Component.onCompleted: root.drawText = field.text
            }
            Connections {
                target: codeField.field
                function onAccepted() {
                    root.run();
                }
            }

            StepTitle {
                step: 2
                title: "比较方式"
                trailing: Component {
                    IconToolButton {
                        objectName: "omitButton"
                        name: "trend"
                        tip: "遗漏走势"
                        onClicked: Router.push("/charts_omit_his", root.hits.omitArguments())
                    }
                }
            }
            RowLayout {
                Layout.leftMargin: 12
                spacing: 24
                RadioButton {
                    objectName: "zxRadio"
                    text: "直选"
                    checked: root.hits.zx
                    onClicked: root.hits.zx = true
                }
                RadioButton {
                    objectName: "zuRadio"
                    text: "组选"
                    checked: !root.hits.zx
                    onClicked: root.hits.zx = false
                }
            }

            StepTitle {
                step: 3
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
                onReported: root.run()
            }

            StepTitle {
                id: results
                objectName: "resultsTitle"
                step: 4
                title: "查询结果"
                trailing: Component {
                    Label {
                        objectName: "resultCount"
                        visible: root.hits.count > 0
                        textFormat: Text.StyledText
                        text: "共出<font color=\"" + Theme.accent + "\"> " + root.hits.count + " </font>期"
                    }
                }
            }

            Label {
                objectName: "emptyNote"
                Layout.fillWidth: true
                Layout.topMargin: 60
                Layout.bottomMargin: 60
                visible: root.hits.count === 0
                horizontalAlignment: Text.AlignHCenter
                text: "💡 空白"
                color: root.Material.hintTextColor
            }

            Pane {
                id: inlineHeader
                objectName: "p3Header"
                Layout.fillWidth: true
                Layout.preferredHeight: 40
                visible: root.hits.count > 0
                padding: 0
                Material.elevation: 2
                Material.background: Theme.dark ? "#424242" : "#ffffff"
                Cells {
                    anchors.fill: parent
                    header: true
                    texts: ({})
                }
            }

            Column {
                id: rows
                objectName: "p3Rows"
                Layout.fillWidth: true
                visible: root.hits.count > 0
                Repeater {
                    model: root.hits.rows
                    ItemDelegate {
                        id: line
                        required property int index
                        required property var modelData
                        objectName: "p3Row"
                        width: rows.width
                        height: 40
                        padding: 0
                        focusPolicy: Qt.StrongFocus
                        Accessible.name: modelData.issue + " 期"
                        onClicked: root.openRow(modelData.issue)
                        Keys.onReturnPressed: root.openRow(modelData.issue)
                        Keys.onEnterPressed: root.openRow(modelData.issue)
                        Rectangle {
                            visible: line.index > 0
                            x: 6
                            width: parent.width - 12
                            height: 1
                            color: root.Material.dividerColor
                        }
                        contentItem: Cells {
                            texts: line.modelData.cells
                        }
                    }
                }
            }
        }
    }

    // The column titles stay in sight while the rows scroll under the top of the page.
    Pane {
        objectName: "p3PinnedHeader"
        x: column.x
        width: column.width
        height: 40
        padding: 0
        z: 2
        visible: root.hits.count > 0 && (flick.contentY, column.y + inlineHeader.y < flick.contentY) && column.y + rows.y + rows.height > flick.contentY + 40
        Material.elevation: 2
        Material.background: Theme.dark ? "#424242" : "#ffffff"
        Cells {
            anchors.fill: parent
            header: true
            texts: ({})
        }
    }
}
