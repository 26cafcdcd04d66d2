import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// One item's line on the omission trend page: label, current and longest omission, the mean
// omission from 390 pixels of window width and the occurrences from 480, centred in equal
// columns. Opening it (click, Enter or Space) shows the item's statistics table and the line
// chart of its past omissions; the model remembers which labels are open until it reloads.
// Not `ComponentBehavior: Bound`: the header and content components are made by the Loaders
// of ExpansionWidget, which Qt 6.4 refuses for bound ones.
ExpansionWidget {
    id: root

    required property var row
    required property int index
    required property int place
    required property OmitTableModel omitModel
    required property string category
    property real windowWidth: width
    property Item page: null
    readonly property int columnCount: 3 + (windowWidth >= 390 ? 1 : 0) + (windowWidth >= 480 ? 1 : 0)

    objectName: "omitRow"
    title: row.label
    initiallyExpanded: omitModel.showChart(row.label)
    onExpansionChanged: on => omitModel.ShowChart(row.label, on)

    headerContent: RowLayout {
        spacing: 0
        Repeater {
            model: [root.row.label, String(root.row.v), String(root.row.x),
                    Number(root.row.m).toFixed(2), String(root.row.c1)].slice(0, root.columnCount)
            Label {
                required property string modelData
                required property int index
                objectName: "omitCell"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                horizontalAlignment: Text.AlignHCenter
                text: modelData
                font.pixelSize: 14
                font.bold: index === 0
                color: index === 0 ? Theme.readable(Theme.accent, Theme.dark ? "#424242" : "#ffffff") : root.Material.foreground
            }
        }
    }

    content: Column {
        width: root.width
        Rectangle {
            width: parent.width
            height: 1
            color: Theme.dark ? Qt.rgba(1, 1, 1, 0.12) : Qt.rgba(0, 0, 0, 0.12)
        }
        Loader {
            width: parent.width
            sourceComponent: root.omitModel.lessTable ? lessTable : fullTable
        }
        Rectangle {
            width: parent.width
            height: 1
            color: Theme.dark ? Qt.rgba(1, 1, 1, 0.12) : Qt.rgba(0, 0, 0, 0.12)
        }
        OmitChart {
            width: parent.width
            chartArguments: root.omitModel.arguments
            position: root.place
            category: root.category
            page: root.page
        }
    }

    Component {
        id: fullTable
        StatsOmitTableWidget {
            row: root.row
        }
    }
    Component {
        id: lessTable
        StatsOmitLessTableWidget {
            row: root.row
        }
    }
}
