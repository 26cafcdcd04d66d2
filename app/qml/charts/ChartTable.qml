pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// "/charts_table_v2": the chart menu's trend table. Its bar, with the spinner of the first
// load, the back arrow and the three actions, stays over the table (a desktop window has the
// room, and the way back stays in reach); the two-row header stays pinned and
// the issue column frozen while the other columns share one sideways offset. An empty first
// reply shows its message in the body. The settings drawer turns the page a quarter turn.
// Ctrl+F opens the query sheet; Esc closes the drawer and the sheets.
BaseWidget {
    id: root

    readonly property alias table: area
    readonly property alias drawer: drawer
    readonly property alias querySheet: querySheet
    readonly property bool turned: model.lockPortrait
    readonly property bool loading: !model.hasData && !emptyFirst && !model.error
    property bool emptyFirst: false

    // The function chooser of the chart screens.
    function openFunctionChooser() {
        funcSheet.openFor(root.model.ftType, root.model.funcs);
    }

    ChartFuncSheet {
        id: funcSheet
        game: root.model.game
        onConfirmed: funcs => root.model.updateFun(funcs)
        onClosed: area.forceActiveFocus()
    }

    header: null
    readonly property string windowName: model.setName + " - 号码走势"
    model: TableChartModel {
        arguments: root.argument ?? ({})
        onOnError: text => {
            if (!hasData && text === "查询结果为空，请更换查询条件！")
                root.emptyFirst = true;
            Helpers.showNotification(root, text, 3);
        }
        onTableChanged: if (hasData) root.emptyFirst = false
    }
    onModelReady: m => m.init("")

    Shortcut {
        sequence: "Ctrl+F"
        enabled: root.StackView.status === StackView.Active
        onActivated: querySheet.open()
    }

    Item {
        id: turner
        objectName: "turner"
        anchors.centerIn: parent
        width: root.turned ? parent.height : parent.width
        height: root.turned ? parent.width : parent.height
        rotation: root.turned ? -90 : 0
        clip: true

        TrendTableArea {
            id: area
            anchors.fill: parent
            anchors.topMargin: bar.height
            focus: true
            model: root.model
            variant: 2
            available: width
        }

        Label {
            objectName: "emptyText"
            visible: root.emptyFirst
            anchors.centerIn: parent
            text: "查询结果为空，请更换查询条件！"
            font.pixelSize: 16
            color: root.Material.secondaryTextColor
        }

        AppBar {
            id: bar
            objectName: "tableBar"
            width: parent.width
            height: 56
            title: root.model.setName + " - 号码走势"
            canGoBack: root.canGoBack
            onBack: Router.pop()

            BusyIndicator {
                objectName: "tableSpinner"
                visible: root.loading
                running: visible
                implicitWidth: 21 + 12
                implicitHeight: 21 + 12
                Material.accent: bar.Material.toolTextColor
            }
            TableActions {
                onChooseFunctions: root.openFunctionChooser()
                onCustomQuery: querySheet.open()
                onSettings: drawer.open()
            }
        }
    }

    // The table has the keys when the page opens and again after every drawer or sheet.
    StackView.onActivated: area.forceActiveFocus()

    TableDrawer {
        id: drawer
        model: root.model
        onClosed: area.forceActiveFocus()
    }

    TableQuerySheet {
        id: querySheet
        model: root.model
        onClosed: area.forceActiveFocus()
    }
}
