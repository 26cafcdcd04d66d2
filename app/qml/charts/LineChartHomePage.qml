pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// "/charts": the line chart of a chart set. Chips choose the functions, the action bar pages
// and queries, the chart card draws the lines, one statistics card per drawn function (the
// first with the data-table switch), the data table and the help text; the end drawer holds
// the display switches.
BaseWidget {
    id: root

    readonly property alias chart: chart
    readonly property alias drawer: drawer
    readonly property alias querySheet: querySheet
    readonly property alias funcSheet: funcSheet
    readonly property alias actionBar: actionBar
    readonly property alias scroll: scroll
    readonly property var statsCards: {
        model.statsText;
        model.checkedItems;
        return model.statsCards();
    }

    objectName: "lineChartPage"
    title: model.setName + " - 折线图"
    header.visible: !model.maximized
    model: LineChartModel {
        arguments: root.argument
        onOnError: text => Helpers.showNotification(root, text)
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

    PageScroll {
        id: scroll
        anchors.fill: parent
        maxWidth: 1400
        spacing: 6
        ScrollBar.vertical: null

        Item { width: 1; height: 2 }

        FuncChips {
            width: parent.width
            model: root.model
            visible: !root.model.maximized && (root.model.funcs ?? []).length > 1
        }

        ChartActionWidget {
            id: actionBar
            width: parent.width
            model: root.model
            showMaximize: true
            keysEnabled: root.StackView.status === StackView.Active && !querySheet.visible && !funcSheet.visible
            querySheet: querySheet
            funcSheet: funcSheet
        }

        Label {
            objectName: "lineError"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.model.error && !root.model.hasData
            horizontalAlignment: Text.AlignHCenter
            text: root.model.errorText
        }

        CardBox {
            objectName: "chartCard"
            width: parent.width
            visible: root.model.hasData
            PointLineChart {
                id: chart
                width: parent.width
                model: root.model
                windowWidth: root.width
                windowHeight: root.Window.window ? root.Window.window.height : root.height
            }
        }

        Repeater {
            model: root.model.hasData ? root.statsCards : []
            CardBox {
                id: card
                required property var modelData
                required property int index
                objectName: "statsCard"
                width: parent.width
                RowLayout {
                    width: parent.width
                    height: 40
                    Label {
                        Layout.fillWidth: true
                        Layout.leftMargin: 12
                        text: card.modelData.n
                        font.bold: true
                    }
                    IconToolButton {
                        objectName: "tableToggle"
                        visible: card.index === 0
                        name: "table"
                        tip: root.model.showTable ? "隐藏数据表" : "显示数据表"
                        color: root.model.showTable ? Theme.accent : root.Material.hintTextColor
                        onClicked: root.model.onChangeShowTable()
                    }
                }
                StatsTableWidget {
                    x: 12
                    width: parent.width - 24
                    visible: card.modelData.has
                    statistics: card.modelData.has ? card.modelData : null
                }
            }
        }

        CardBox {
            objectName: "tableCard"
            width: parent.width
            visible: root.model.hasData && root.model.showTable && root.model.checkedItems.length > 0
            DataTableDemo {
                objectName: "dataTable"
                width: parent.width
                model: root.model
            }
        }

        CardBox {
            objectName: "helpCard"
            width: parent.width
            visible: root.model.hasData
            MarkdownText {
                x: 12
                width: parent.width - 24
                markdown: root.model.funcMemo
            }
        }

        Item { width: 1; height: 12 }
    }

    ChartQuerySheet {
        id: querySheet
        onQueried: json => root.model.updateQ(json)
    }

    ChartFuncSheet {
        id: funcSheet
        game: root.model.game
        onConfirmed: funcs => root.model.updateFun(funcs)
    }

    Drawer {
        id: drawer
        objectName: "chartDrawer"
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
                on: root.model.showPoints
                onChangedTo: on => { root.model.changePoints(on); drawer.close(); }
            }
            ChartSwitch {
                objectName: "curvedSwitch"
                text: "绘制弧线"
                on: root.model.isCurved
                onChangedTo: on => { root.model.changeIsCurved(on); drawer.close(); }
            }
            ChartSwitch {
                objectName: "issueSwitch"
                text: "显示期号"
                on: root.model.showIssue
                onChangedTo: on => { root.model.changeShowIssue(on); drawer.close(); }
            }
            ChartSwitch {
                objectName: "stackedSwitch"
                text: "折线区域"
                on: root.model.stacked
                onChangedTo: on => { root.model.changeStacked(); drawer.close(); }
            }
            MenuSeparator { width: parent.width }
            ChartSwitch {
                objectName: "m3Switch"
                text: "三期均线"
                on: root.model.showM3
                onChangedTo: on => { root.model.changeShowM3(on); drawer.close(); }
            }
            ChartSwitch {
                objectName: "m3AreaSwitch"
                text: "三期均线区域"
                on: root.model.showM3Area
                onChangedTo: on => { root.model.changeShowM3Area(on); drawer.close(); }
            }
            MenuSeparator { width: parent.width }
            ChartSwitch {
                objectName: "singleSwitch"
                text: "多条件单选模式"
                on: root.model.singleChecked
                onChangedTo: on => { root.model.changeSingleChecked(on); drawer.close(); }
            }
        }
    }
}
