pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// "/charts_table": the trend table of a chart set with its two-part scrolled table, or the
// fitted one while "自动大小" is on. The argument map carries the set and game and may carry
// `capture` (a picture: banners, no controls, always fitted, the stored size left as it is),
// `query` (a history query, map or JSON text, in place of the saved one) and `caption` (the
// bottom banner's text). The settings drawer turns the page a quarter turn for a display stood
// on end. Ctrl+F opens the query sheet; Esc closes the drawer and the sheets.
BaseWidget {
    id: root

    readonly property var args: argument ?? ({})
    readonly property bool capture: !!args.capture
    readonly property string caption: args.caption ?? ""
    readonly property alias table: area
    readonly property alias drawer: drawer
    readonly property alias querySheet: querySheet
    readonly property bool turned: model.lockPortrait

    function queryText() {
        const q = args.query;
        if (q === undefined || q === null || q === "")
            return "";
        return typeof q === "string" ? q : JSON.stringify(q);
    }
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
    backAllowed: !capture
    model: TableChartModel {
        arguments: root.args
        capture: root.capture
        onOnError: text => Helpers.showNotification(root, text, 3)
    }
    onModelReady: m => m.init(root.queryText())

    Shortcut {
        sequence: "Ctrl+F"
        enabled: !root.capture && root.StackView.status === StackView.Active
        onActivated: querySheet.open()
    }

    Item {
        id: turner
        objectName: "turner"
        anchors.centerIn: parent
        width: root.turned ? parent.height : parent.width
        height: root.turned ? parent.width : parent.height
        rotation: root.turned ? -90 : 0

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            AppBar {
                id: bar
                objectName: "tableBar"
                visible: !root.capture
                Layout.fillWidth: true
                title: root.model.setName + " - 号码走势"
                canGoBack: root.canGoBack
                onBack: Router.pop()

                TableActions {
                    onChooseFunctions: root.openFunctionChooser()
                    onCustomQuery: querySheet.open()
                    onSettings: drawer.open()
                }
            }

            ChartBannerAppBar {
                objectName: "captureBar"
                visible: root.capture
                Layout.fillWidth: true
                game: root.model.game
                title: root.model.setName
            }

            TrendTableArea {
                id: area
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: root.model.hasData
                focus: true
                model: root.model
                variant: root.capture || root.model.autoBallSize ? 1 : 0
                available: width
            }

            Item {
                visible: !root.model.hasData
                Layout.fillWidth: true
                Layout.fillHeight: true
            }

            ChartBanner {
                objectName: "captionBanner"
                visible: root.capture
                Layout.fillWidth: true
                game: root.model.game
                title: root.caption
            }
        }
    }

    // The table has the keys when the page opens and again after every drawer or sheet.
    StackView.onActivated: area.forceActiveFocus()

    TableDrawer {
        id: drawer
        model: root.model
        onClosed: area.forceActiveFocus()
        interactive: !root.capture
    }

    TableQuerySheet {
        id: querySheet
        model: root.model
        onClosed: area.forceActiveFocus()
    }
}
