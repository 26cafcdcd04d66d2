pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// "号码生克" of 快乐8: up to 19 numbers on the pad (a 20th drops the earliest) and the
// history range whose query button asks the server how often every other number was drawn
// with them; one bar tile per number, whose click lists the draws behind its count.
BaseWidget {
    id: root

    readonly property alias pad: pad
    readonly property alias dialog: dialog
    readonly property alias tiles: tiles

    title: "号码生克"
    model: HmSkKl8Model {
        onMessage: text => Helpers.showNotification(root, text, 3)
    }

    actions: [
        HelpMarkdownButton {
            objectName: "helpButton"
            markdown: "## 号码生克\n\n统计两个号码在开奖结果中同时出现的次数，该数值越大则表示这两个号码的相生关系越显著，该数值越小则表示这两个号码的相克关系越显著。"
        }
    ]

    Kl8SimpleCodeController {
        id: pad
        max: 19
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
                step: 3
                title: "号码生克结果"
                model: root.model
                onOpened: n => dialog.show(n)
            }
        }
    }

    // The draws behind one count: "78 VS 07", then per draw its issue and its numbers with
    // the chosen ones and the tile's number highlighted. Esc or "关闭" closes it.
    Dialog {
        id: dialog

        property int number: 0
        readonly property var draws: number > 0 ? (root.model.rows, root.model.draws(number)) : []
        readonly property var terms: number > 0 ? (root.model.rows, root.model.terms(number)) : []

        function show(n) {
            number = n;
            title = root.model.title(n);
            open();
        }

        objectName: "drawsDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(560, (parent ? parent.width : 600) - 48)
        height: Math.min(implicitHeight, (parent ? parent.height : 600) - 48)
        modal: true
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        standardButtons: Dialog.Close
        Material.theme: Theme.dark ? Material.Dark : Material.Light

        ListView {
            id: drawList
            objectName: "drawList"
            implicitHeight: Math.min(contentHeight, 420)
            clip: true
            model: dialog.draws
            ScrollBar.vertical: ScrollBar {}
            delegate: Rectangle {
                id: entry
                required property var modelData
                required property int index
                width: ListView.view.width
                height: lines.implicitHeight
                color: index % 2 === 0 ? Qt.rgba(0.5, 0.5, 0.5, 0.06) : Qt.rgba(0.5, 0.5, 0.5, 0.14)
                Column {
                    id: lines
                    width: parent.width
                    padding: 8
                    spacing: 2
                    Label {
                        text: entry.modelData.i
                        font.weight: Font.Medium
                    }
                    SubstringHighlight {
                        objectName: "drawText"
                        width: lines.width - 16
                        source: entry.modelData.c
                        terms: dialog.terms
                        wrapMode: Text.Wrap
                        elide: Text.ElideNone
                    }
                }
            }
        }
    }
}
