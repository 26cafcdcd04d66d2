pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// "/charts_omit": the thirteen omission figures of every category of the set side by side
// over the draws of the history query, as a trend table of the second version: the figure
// names frozen at the left, one column per category with its item labels pinned at the top,
// all lines scrolled sideways together (Shift and the wheel, or a drag), thicker dividers
// after every fifth line. The action bar pages and queries and chooses the categories; a
// failed refresh keeps the table shown and tells so.
BaseWidget {
    id: root

    readonly property OmitChartModel omitModel: model
    readonly property alias table: area
    readonly property alias actionBar: actionBar
    readonly property alias scroll: scroll

    objectName: "chartOmitPage"
    title: "遗漏数据 - " + model.setName
    model: OmitChartModel {
        arguments: root.argument
        onOnError: text => Helpers.showNotification(root, text, 3)
    }
    onModelReady: m => m.load()

    PageScroll {
        id: scroll
        anchors.fill: parent
        maxWidth: 1400
        spacing: 6
        ScrollBar.vertical: null

        Item { width: 1; height: 2 }

        ChartActionWidget {
            id: actionBar
            width: parent.width
            model: root.omitModel
            showMaximize: false
            keysEnabled: root.StackView.status === StackView.Active && !querySheet.visible && !funcSheet.visible
            querySheet: querySheet
            funcSheet: funcSheet
        }

        TrendTableArea {
            id: area
            objectName: "omitGrid"
            width: parent.width
            height: visible ? area.view.contentHeight + 2 : 0
            visible: root.omitModel.hasData
            model: root.omitModel
            variant: 2
            available: width
        }

        HelpTip {
            objectName: "omitHelp"
            width: parent.width
            markdown: root.omitModel.funcMemo
        }

        Item { width: 1; height: 12 }
    }

    ChartQuerySheet {
        id: querySheet
        onQueried: json => root.omitModel.updateQ(json)
    }

    ChartFuncSheet {
        id: funcSheet
        game: root.omitModel.game
        onConfirmed: funcs => root.omitModel.updateFun(funcs)
    }
}
