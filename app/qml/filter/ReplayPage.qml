pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// "历史模拟 - <name>": a saved condition set run over a range of past draws on the compound
// ticket; the summary, the level table and one foldable line per draw with hits (built as
// they scroll into view). The drawer "参数设置" switches the saving of the filtered codes.
// Opened with pushPage({game, setKey, name}).
BaseWidget {
    id: root

    property int game
    property string setKey
    property string name
    property string code
    readonly property ReplayModel replay: screenModel
    readonly property alias list: list
    readonly property alias scroll: scroll
    readonly property alias panel: top
    readonly property alias drawer: drawer
    readonly property alias saveSwitch: saveSwitch

    title: "历史模拟 - " + name
    model: ReplayModel {
        id: screenModel
        game: root.game
        setKey: root.setKey
        onMessage: text => Helpers.showNotification(root, text)
    }

    actions: IconToolButton {
        objectName: "settingsButton"
        name: "tune"
        tip: "参数设置"
        color: root.Material.toolTextColor
        onClicked: drawer.open()
    }

    Drawer {
        id: drawer
        objectName: "settingsDrawer"
        edge: Qt.RightEdge
        width: Math.min(320, root.width * 0.8)
        height: root.height
        Material.theme: Theme.dark ? Material.Dark : Material.Light

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            Label {
                Layout.margins: 16
                text: "参数设置"
                font.pixelSize: 18
                font.weight: Font.Medium
            }

            SwitchDelegate {
                id: saveSwitch
                objectName: "saveSwitch"
                Layout.fillWidth: true
                text: "保存过滤结果"
                checked: root.replay.saveResults
                onToggled: root.replay.saveResults = checked
            }

            Item {
                Layout.fillHeight: true
            }
        }
    }

    component Heading: Label {
        Layout.fillWidth: true
        Layout.topMargin: 8
        font.pixelSize: 16
        font.weight: Font.Medium
    }

    // One scrolling view: the inputs and figures, then the detail list, which keeps to the
    // visible part of the view and scrolls its own content along, so that only the rows in
    // view are made.
    Flickable {
        id: scroll
        objectName: "replayScroll"
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: top.height + list.contentHeight
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        // The body at most 900 wide, centred, as the other pages' bodies.
        readonly property real bodyWidth: Math.min(width, 900)
        readonly property real bodyX: (width - bodyWidth) / 2

        function sync() {
            const offset = Math.max(0, Math.min(contentY - top.height, list.contentHeight - list.height));
            list.y = top.height + offset;
            list.contentY = list.originY + offset;
        }

        onContentYChanged: sync()
        onHeightChanged: sync()

        ListView {
            id: list
            objectName: "replayList"
            x: scroll.bodyX
            width: scroll.bodyWidth
            height: scroll.height
            interactive: false
            reuseItems: true
            model: root.replay.issues
            onContentHeightChanged: scroll.sync()

            delegate: ReplayIssueRow {
                game: root.game
                issues: root.replay.issues
            }
        }

        ColumnLayout {
            id: top
            onHeightChanged: scroll.sync()
            x: scroll.bodyX
            width: scroll.bodyWidth
            spacing: 8

            Heading {
                Layout.leftMargin: 16
                text: "⓪ 查询范围"
            }

            QueryContent {
                id: query
                objectName: "queryContent"
                Layout.fillWidth: true
                Layout.maximumWidth: 760
                Layout.preferredHeight: implicitHeight
                Layout.alignment: Qt.AlignHCenter
                game: root.game
                showQueryButton: true
                queryButton.enabled: !root.replay.busy
                onReported: q => root.replay.run(q, root.code)
            }

            Heading {
                Layout.leftMargin: 16
                text: "① 过滤复式"
            }

            CodeTextFieldPicker {
                objectName: "codeField"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                game: root.game
                hintText: "请输入号码"
                onChanged: t => root.code = t
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 16

                Heading {
                    text: "② 历史命中"
                }

                Item {
                    implicitWidth: 60
                    implicitHeight: 30

                    BusyIndicator {
                        objectName: "replayBusy"
                        anchors.centerIn: parent
                        width: 21
                        height: 21
                        padding: 0
                        running: root.replay.busy
                        visible: running
                    }
                }
            }

            Label {
                objectName: "tip"
                Layout.leftMargin: 16
                visible: !root.replay.hasResult || root.replay.noHits
                text: root.replay.hasResult ? "查询结果为空" : "请选择查询方式"
                color: root.Material.secondaryTextColor
            }

            Label {
                objectName: "summary"
                Layout.leftMargin: 16
                visible: root.replay.hasResult
                textFormat: Text.StyledText
                font.pixelSize: 13
                readonly property string accent: "<font color=\"" + Theme.accent + "\">"
                text: "共" + accent + " " + root.replay.draws + " </font>期，命中" + accent + " " + root.replay.hits
                      + " </font>期，命中率 " + accent + root.replay.rate + "</font>%"
            }

            GridLayout {
                objectName: "levelTable"
                Layout.leftMargin: 16
                visible: root.replay.hasResult && root.replay.levels.length > 0
                columns: 4
                columnSpacing: 36
                rowSpacing: 4

                Repeater {
                    model: ["奖项", "期数", "注数", "命中率"]
                    delegate: Label {
                        required property string modelData
                        text: modelData
                        font.pixelSize: 12
                        color: root.Material.secondaryTextColor
                    }
                }

                Repeater {
                    model: root.replay.levels.reduce((cells, l) => cells.concat([l.name, String(l.draws), String(l.tickets), l.rate + "%"]), [])
                    delegate: Label {
                        required property string modelData
                        required property int index
                        objectName: "level_" + Math.floor(index / 4) + "_" + index % 4
                        text: modelData
                        font.family: index % 4 === 0 ? root.font.family : "Noto Sans Mono CJK SC"
                        Layout.alignment: index % 4 === 0 ? Qt.AlignLeft : Qt.AlignRight
                    }
                }
            }

            Heading {
                Layout.leftMargin: 16
                Layout.bottomMargin: 4
                visible: root.replay.hasResult
                text: "③ 命中明细"
            }
        }
    }
}
