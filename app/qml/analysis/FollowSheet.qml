pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The details of one follow-up tile: "57 跟随 01 出现 27 次", then per pair the draw holding
// the chosen numbers (highlighted) and the draw next to it with the tile's number highlighted.
// Esc or the close button closes it.
Drawer {
    id: root

    required property FollowKl8Model model
    property int number: 0
    readonly property var pairs: number > 0 ? (model.rows, model.pairs(number)) : []
    readonly property string title: number > 0 ? (model.rows, model.title(number)) : ""
    readonly property alias list: list

    function show(n) {
        number = n;
        open();
    }

    objectName: "followSheet"
    edge: Qt.BottomEdge
    width: Overlay.overlay ? Overlay.overlay.width : 800
    height: (Overlay.overlay ? Overlay.overlay.height : 600) * 0.7
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.accent: Theme.accent

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Label {
                objectName: "sheetTitle"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                text: root.title
                font.pixelSize: 16
                font.weight: Font.Medium
                elide: Text.ElideRight
            }
            IconToolButton {
                objectName: "sheetClose"
                Layout.rightMargin: 6
                name: "close"
                tip: "关闭 (Esc)"
                color: root.Material.foreground
                onClicked: root.close()
            }
        }

        ListView {
            id: list
            objectName: "pairList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: root.pairs
            ScrollBar.vertical: ScrollBar {}
            delegate: Column {
                id: entry
                required property var modelData
                required property int index
                width: ListView.view.width
                leftPadding: 16
                rightPadding: 16
                topPadding: 6
                bottomPadding: 6
                spacing: 2
                Rectangle {
                    visible: entry.index > 0
                    width: entry.width - 32
                    height: 1
                    color: Theme.dark ? Qt.rgba(1, 1, 1, 0.12) : Qt.rgba(0, 0, 0, 0.12)
                }
                Row {
                    spacing: 8
                    Label {
                        width: 64
                        text: entry.modelData.ai
                        font.pixelSize: 13
                    }
                    SubstringHighlight {
                        objectName: "firstDraw"
                        width: entry.width - 104
                        source: entry.modelData.ac
                        terms: root.model.terms()
                        font.pixelSize: 13
                    }
                }
                Row {
                    spacing: 8
                    Label {
                        width: 64
                        text: entry.modelData.bi
                        font.pixelSize: 13
                    }
                    SubstringHighlight {
                        objectName: "nextDraw"
                        width: entry.width - 104
                        source: entry.modelData.bc
                        terms: [(root.number < 10 ? "0" : "") + root.number]
                        font.pixelSize: 13
                    }
                }
            }
        }
    }
}
