pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// "/charts_bar": how often each value of the chosen functions occurred over the queried draws,
// as grouped bars. Chips choose the functions, the action bar pages and queries; the end
// drawer holds "多条件单选模式". A failed request shows the error with a retry.
BaseWidget {
    id: root

    readonly property alias chart: chart
    readonly property alias drawer: drawer
    readonly property alias querySheet: querySheet
    readonly property alias funcSheet: funcSheet
    readonly property alias actionBar: actionBar

    objectName: "barChartPage"
    title: model.setName + " - 柱状图"
    model: BarChartModel {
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
        anchors.fill: parent
        maxWidth: 1400
        spacing: 6
        ScrollBar.vertical: null

        Item { width: 1; height: 2 }

        FuncChips {
            width: parent.width
            model: root.model
        }

        ChartActionWidget {
            id: actionBar
            width: parent.width
            model: root.model
            showMaximize: false
            keysEnabled: root.StackView.status === StackView.Active && !querySheet.visible && !funcSheet.visible
            querySheet: querySheet
            funcSheet: funcSheet
        }

        Column {
            objectName: "barError"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.model.error && !root.model.busy
            spacing: 8
            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                horizontalAlignment: Text.AlignHCenter
                text: root.model.errorText
            }
            Button {
                objectName: "barRetry"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "重试"
                onClicked: root.model.refresh()
            }
        }

        CardBox {
            objectName: "chartCard"
            width: parent.width
            visible: root.model.hasData && !root.model.busy && !root.model.error
            FlBarChart {
                id: chart
                width: parent.width
                model: root.model
                windowWidth: root.width
                windowHeight: root.Window.window ? root.Window.window.height : root.height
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
                objectName: "singleSwitch"
                text: "多条件单选模式"
                on: root.model.singleChecked
                onChangedTo: on => { root.model.changeSingleChecked(on); drawer.close(); }
            }
        }
    }
}
