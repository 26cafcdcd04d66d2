pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// The line chart of one item's past omissions under an opened omission row: a spinner while
// the reply is out, "暂无数据" without data, else the chart and the statistics of the runs.
// The model lives as long as the row is open, so a reply after closing is dropped.
Column {
    id: root

    required property var chartArguments
    required property int position
    required property string category
    // The page, for notifications.
    property Item page: null
    property real windowHeight: 900
    readonly property alias model: chartModel

    objectName: "omitChart"
    spacing: 4

    LineChartOmitModel {
        id: chartModel
        arguments: root.chartArguments
        category: root.category
        position: root.position
        onOnError: text => Helpers.showNotification(root.page ?? root, text, 3)
    }
    Component.onCompleted: {
        chartModel.load();
    }

    Loading {
        objectName: "omitChartLoading"
        visible: chartModel.busy
        anchors.horizontalCenter: parent.horizontalCenter
        size: 21
    }

    Tip {
        objectName: "omitChartEmpty"
        visible: chartModel.loaded && !chartModel.busy && !chartModel.hasData
        width: parent.width
        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "暂无数据"
        }
    }

    // Kept at an aspect ratio of 1.8.
    PointLineChart {
        id: line
        objectName: "omitLine"
        visible: !chartModel.busy && chartModel.hasData
        width: parent.width
        model: chartModel
        windowWidth: width
        windowHeight: width / 1.8 / 0.72
    }

    StatsTableWidget {
        objectName: "omitChartStats"
        visible: line.visible && chartModel.statistics !== undefined && chartModel.statistics !== null
        x: 12
        width: parent.width - 24
        statistics: chartModel.statistics ?? null
    }
}
