// Not bound: its components are instantiated by Loaders, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// "/lot_code_his": the draws of one game, by default the 30 latest (or the query saved last),
// each a row that opens onto its details; row 0 starts open. The query sheet ("查询奖号", the
// tip "更多点 🔍", Ctrl+F) runs other queries; F5 repeats the query; Esc closes the sheet.
BaseWidget {
    id: root

    title: Utils.gameName(argument)
    readonly property string windowName: "开奖历史"
    model: CodeHisModel {
        onMessage: text => Helpers.showNotification(root, text, 3)
    }
    onModelReady: m => m.init(root.argument)

    readonly property alias list: list
    readonly property alias sheet: sheet
    readonly property alias endDrawer: endDrawer
    readonly property bool backToTop: list.contentY - list.originY >= list.height
    readonly property alias queryContent: content

    function showQuerySheet() {
        sheet.open();
    }

    actions: [
        ToolButton {
            objectName: "refreshButton"
            focusPolicy: Qt.TabFocus
            enabled: !root.model.busy
            contentItem: Icon {
                name: "refresh"
                size: 22
                color: root.Material.toolTextColor
            }
            ToolTip.visible: hovered
            ToolTip.delay: 600
            ToolTip.text: "刷新 (F5)"
            onClicked: root.model.refresh()
        },
        ToolButton {
            objectName: "chartButton"
            focusPolicy: Qt.TabFocus
            contentItem: Icon {
                name: "bars"
                size: 22
                color: root.Material.toolTextColor
            }
            ToolTip.visible: hovered
            ToolTip.delay: 600
            ToolTip.text: "走势图"
            onClicked: endDrawer.open()
        }
    ]

    Shortcut {
        sequence: "F5"
        enabled: root.StackView.status === StackView.Active && !root.model.busy
        onActivated: root.model.refresh()
    }

    Shortcut {
        sequence: "Ctrl+F"
        enabled: root.StackView.status === StackView.Active
        onActivated: root.showQuerySheet()
    }

    ProgressBar {
        objectName: "queryProgress"
        anchors.top: parent.top
        width: parent.width
        indeterminate: true
        visible: root.model.busy && root.model.count > 0
        z: 2
    }

    ModelIndicator {
        anchors.centerIn: parent
        model: root.model
        visible: root.model.busy && root.model.count === 0
    }

    Label {
        objectName: "emptyText"
        anchors.centerIn: parent
        visible: !root.model.busy && root.model.count === 0 && root._laidOut
        text: root.model.error ? root.model.errorText : "查询结果为空!"
        color: root.Material.secondaryTextColor
    }

    ListView {
        id: list
        objectName: "hisList"
        anchors.fill: parent
        focus: true
        clip: true
        keyNavigationEnabled: true
        boundsBehavior: Flickable.StopAtBounds
        model: root.model.list
        topMargin: 8
        bottomMargin: 72
        cacheBuffer: 400
        ScrollBar.vertical: ScrollBar {}

        // The rows stay left of the floating button's column (its 56 and margins), so that it
        // covers no row's arrow; centred where the window is wide enough.
        readonly property real fabRoom: 88
        readonly property real cardWidth: Math.min(width - 12 - fabRoom, 900)
        readonly property real cardX: Math.min((width - cardWidth) / 2, width - fabRoom - cardWidth)

        header: Item {
            width: list.width
            height: age.visible ? age.implicitHeight + 8 : 0
            DrawAgeLine {
                id: age
                x: (list.width - list.cardWidth) / 2 + 16
                width: list.cardWidth - 32
                game: root.argument
            }
        }

        delegate: Column {
            id: row
            required property int index
            required property var issue
            required property string dateText
            required property string code
            required property bool expanded

            objectName: "row" + index
            x: ListView.view.cardX
            width: ListView.view.cardWidth

            Rectangle {
                visible: row.index > 0
                x: 16
                width: parent.width - 32
                height: 1
                color: Theme.dark ? Qt.rgba(1, 1, 1, 0.12) : Qt.rgba(0, 0, 0, 0.12)
            }

            CodeHisPanel {
                objectName: "panel"
                width: parent.width
                game: root.argument
                issue: row.issue
                dateText: row.dateText
                code: row.code
                expanded: row.expanded
                onToggled: open => root.model.onExpansionItemChanged(row.index, open)
            }
        }

        footer: Item {
            width: ListView.view.width
            height: root.model.count > 0 ? tip.implicitHeight + 12 : 0
            visible: root.model.count > 0

            Tip {
                id: tip
                y: 6
                width: parent.width

                Label {
                    objectName: "moreTip"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "更多点 🔍"
                    color: Theme.accent
                    font.underline: moreHover.hovered
                    TapHandler {
                        onTapped: root.showQuerySheet()
                    }
                    HoverHandler {
                        id: moreHover
                        cursorShape: Qt.PointingHandCursor
                    }
                }
            }
        }
    }

    RoundButton {
        objectName: "floatingButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 20
        focusPolicy: Qt.TabFocus
        Material.background: Theme.accent
        readonly property string tip: root.backToTop ? "返回顶部" : "查询奖号"
        Accessible.name: tip
        contentItem: Icon {
            name: root.backToTop ? "arrowUp" : "search"
            size: 20
            color: Theme.textOn(Theme.accent)
        }
        ToolTip.visible: hovered
        ToolTip.delay: 600
        ToolTip.text: root.backToTop ? tip : tip + " (Ctrl+F)"
        onClicked: root.backToTop ? scrollUp.start() : root.showQuerySheet()

        NumberAnimation {
            id: scrollUp
            target: list
            property: "contentY"
            to: list.originY - list.topMargin
            duration: 300
            easing.type: Easing.InOutQuad
        }
    }

    Drawer {
        id: sheet
        objectName: "querySheet"
        edge: Qt.BottomEdge
        width: root.Window.window ? root.Window.window.width : root.width
        height: sheetContent.implicitHeight
        modal: true
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        Material.theme: Theme.dark ? Material.Dark : Material.Light
        Material.accent: Theme.accent
        onOpened: content.forceActiveFocus()

        Column {
            id: sheetContent
            width: parent.width

            RowLayout {
                width: parent.width
                Label {
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    text: "自定义查询"
                    font.pixelSize: 16
                    font.weight: Font.Medium
                }
                IconToolButton {
                    objectName: "closeSheet"
                    Layout.rightMargin: 6
                    name: "close"
                    tip: "关闭 (Esc)"
                    color: root.Material.foreground
                    onClicked: sheet.close()
                }
            }

            QueryContent {
                id: content
                objectName: "queryContent"
                width: Math.min(parent.width, 760)
                height: implicitHeight
                anchors.horizontalCenter: parent.horizontalCenter
                game: root.argument
                showQueryButton: true
                popOnQuery: true
                onReported: q => root.model.updateQ(q)
                onCloseRequested: sheet.close()
            }

            Item {
                width: 1
                height: 12
            }
        }
    }

    ChartMenuDrawer {
        id: endDrawer
        game: root.argument
    }
}
