import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// "/charts_omit_his": the omission statistics of every item of one category of the set at one
// issue: the draw tile, the issue chooser, the one-time tip, the category chips, the sortable
// column header (pinned once it scrolls away) and one line per item that opens onto its
// figures and the line chart of its past omissions; the help text below. The end drawer holds
// the chart switches that the row charts read when they open.
// Not `ComponentBehavior: Bound`: Qt 6.4's ListView makes its header and footer in the context
// of this file, where a bound component refuses to be made.
BaseWidget {
    id: root

    readonly property OmitTableModel omitModel: model
    readonly property alias list: list
    readonly property alias drawer: drawer
    readonly property bool backToTop: list.contentY - list.originY >= list.height
    readonly property int columnCount: 3 + (width >= 390 ? 1 : 0) + (width >= 480 ? 1 : 0)
    readonly property var titles: ["号码", "当前遗漏", "最大遗漏", "平均遗漏", "出现次数"]
    // The blank after the titles: the rows' fold arrow with its spacing and padding.
    readonly property real trailingSpace: 22 + 16 + 12
    property Item _inlineHeader: null
    readonly property bool _pinned: _inlineHeader !== null && (list.contentY, _inlineHeader.mapToItem(list, 0, 0).y < 0)

    function scrollToTop() {
        topAnimation.from = list.contentY;
        topAnimation.to = list.originY;
        topAnimation.start();
    }

    objectName: "chartOmitHisPage"
    title: model.setName + " - 遗漏走势"
    model: OmitTableModel {
        arguments: root.argument
        onOnError: text => Helpers.showNotification(root, text, 3)
    }
    onModelReady: m => m.load()

    actions: [
        IconToolButton {
            objectName: "drawerButton"
            name: "menu"
            tip: "自定义"
            color: root.Material.toolTextColor
            onClicked: drawer.open()
        }
    ]

    NumberAnimation {
        id: topAnimation
        target: list
        property: "contentY"
        duration: 300
        easing.type: Easing.InOutQuad
        // The list's origin moves while rows of other heights come into view.
        onFinished: list.positionViewAtBeginning()
    }

    component SortHeader: Pane {
        id: sortHeader
        objectName: "omitHeader"
        padding: 0
        height: 40
        Material.elevation: 2
        Material.background: Theme.dark ? "#424242" : "#ffffff"

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: root.trailingSpace
            spacing: 0
            Repeater {
                model: root.columnCount
                ItemDelegate {
                    id: title
                    required property int index
                    readonly property bool sorted: root.omitModel.sortColumn === index
                    objectName: "omitTitle"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.fillHeight: true
                    padding: 0
                    focusPolicy: Qt.StrongFocus
                    Accessible.name: root.titles[index]
                    onClicked: root.omitModel.sort(index)
                    Keys.onReturnPressed: root.omitModel.sort(index)
                    Keys.onEnterPressed: root.omitModel.sort(index)
                    contentItem: Item {
                        Row {
                            anchors.centerIn: parent
                            spacing: 2
                            Label {
                                anchors.verticalCenter: parent.verticalCenter
                                text: root.titles[title.index]
                                font.pixelSize: 14
                                font.weight: Font.Medium
                            }
                            SortArrow {
                                objectName: "sortArrow"
                                anchors.verticalCenter: parent.verticalCenter
                                visible: title.sorted
                                up: (root.omitModel.sortColumn, root.omitModel.sortAscending(title.index))
                            }
                        }
                    }
                }
            }
        }
    }

    ListView {
        id: list
        objectName: "omitList"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        keyNavigationEnabled: true
        reuseItems: false
        cacheBuffer: 400
        ScrollBar.vertical: ScrollBar {}
        model: root.omitModel.busy ? null : root.omitModel.rows

        header: Column {
            id: top
            width: list.width
            spacing: 3

            Item { width: 1; height: 3 }

            Loader {
                objectName: "omitDrawTile"
                x: 8
                width: top.width - 16
                active: root.omitModel.latestRead
                sourceComponent: CodeTileWidget {
                    game: root.omitModel.game
                    issue: root.omitModel.currentIssue
                }
            }

            IssueDropdownButton {
                objectName: "issueChooser"
                x: 8
                width: top.width - 16
                game: root.omitModel.game
                onChanged: issue => {
                    if (issue)
                        root.omitModel.onChangeIssue(issue);
                }
            }

            TipWidget {
                objectName: "omitTip"
                x: 8
                width: top.width - 16
                name: "omit"
                key: root.omitModel.tipKey
                MarkdownText {
                    width: parent.width
                    markdown: "🔔 请注意切换期号，每一期数据依靠上期奖号计算,如**116**期遗漏数据需要**115**期已经开奖!"
                }
            }

            CenteredWrap {
                objectName: "omitChips"
                x: 8
                width: top.width - 16
                spacing: 3
                visible: (root.omitModel.funcs ?? []).length > 1
                Repeater {
                    model: (root.omitModel.funcs ?? []).length > 1 ? root.omitModel.funcs : []
                    Button {
                        required property var modelData
                        readonly property bool chosen: modelData.k === root.omitModel.currentKey
                        objectName: "omitChip"
                        text: modelData.n
                        checkable: true
                        checked: chosen
                        highlighted: chosen
                        flat: !chosen
                        topInset: 0
                        bottomInset: 0
                        padding: 8
                        font.pixelSize: 13
                        onClicked: {
                            root.omitModel.onChangeCurType(modelData.k);
                            checked = Qt.binding(() => chosen);
                        }
                    }
                }
            }

            SortHeader {
                id: inline
                width: top.width
                opacity: root._pinned ? 0 : 1
                Component.onCompleted: root._inlineHeader = inline
            }

            Loading {
                objectName: "omitLoading"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.omitModel.busy
                size: 21
            }
        }

        delegate: CardBox {
            id: card
            required property int index
            required property var row
            required property int place
            x: 3
            width: list.width - 6
            OmitRow {
                width: card.width
                row: card.row
                index: card.index
                place: card.place
                omitModel: root.omitModel
                category: root.omitModel.currentKey
                windowWidth: root.width
                page: root
            }
        }

        footer: Column {
            width: list.width
            topPadding: 6
            bottomPadding: 12
            HelpTip {
                objectName: "omitHelp"
                x: 8
                width: parent.width - 16
                markdown: root.omitModel.funcMemo
            }
        }

        // The page wheel: rows, as any list.
        Keys.onPressed: event => {
            if (event.key === Qt.Key_Home) {
                root.scrollToTop();
                event.accepted = true;
            }
        }
    }

    SortHeader {
        objectName: "pinnedHeader"
        width: list.width
        z: 3
        visible: root._pinned
    }

    RoundButton {
        objectName: "backToTop"
        visible: root.backToTop
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        width: 44
        height: 44
        highlighted: true
        text: "↑"
        font.pixelSize: 18
        ToolTip.visible: hovered
        ToolTip.delay: 600
        ToolTip.text: "返回顶部"
        onClicked: root.scrollToTop()
    }

    Drawer {
        id: drawer
        objectName: "omitDrawer"
        edge: Qt.RightEdge
        width: Math.min(360, root.width * 0.9)
        height: root.Window.window ? root.Window.window.height : root.height
        Material.theme: Theme.dark ? Material.Dark : Material.Light

        Column {
            anchors.fill: parent
            KeltoDrawerHeader {
                title: "自定义"
            }
            ChartSwitch {
                objectName: "pointsSwitch"
                text: "显示圆点"
                on: root.omitModel.showPoints
                onChangedTo: on => { root.omitModel.changePoints(on); drawer.close(); }
            }
            ChartSwitch {
                objectName: "curvedSwitch"
                text: "绘制弧线"
                on: root.omitModel.isCurved
                onChangedTo: on => { root.omitModel.changeIsCurved(on); drawer.close(); }
            }
            ChartSwitch {
                objectName: "issueSwitch"
                text: "显示期号"
                on: root.omitModel.showIssue
                onChangedTo: on => { root.omitModel.changeShowIssue(on); drawer.close(); }
            }
        }
    }
}
