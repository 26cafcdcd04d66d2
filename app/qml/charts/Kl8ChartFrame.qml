// Not bound: its components are instantiated by Loaders and views of other files, which Qt 6.4
// refuses for bound ones.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// What the keno row-column and spiral charts share: the query toggle and the menu in the app
// bar, the query panel, the tile grid and the end drawer "自定义" with the "期号" switch. In
// capture mode there is no app bar and no drawer. Ctrl+F toggles the query panel.
BaseWidget {
    id: root

    // The capture's embedding; the route passes false.
    property bool capture: fixed && fixed.flag === true
    // The capture's history query as JSON text; empty for the latest 30 draws.
    property string queryText: ""
    property alias legendShown: legend.visible
    property alias perRow: grid.perRow
    property alias ratio: grid.ratio
    property alias tileDelegate: grid.delegate
    // The chart's own drawer lines, below "期号".
    property Component drawerLines: null
    readonly property alias grid: grid
    readonly property alias drawer: drawer

    title: model ? model.title : ""
    actions: [
        Item {
            implicitWidth: 40
            implicitHeight: 40
            BusyIndicator {
                objectName: "queryBusy"
                anchors.centerIn: parent
                width: 28
                height: 28
                visible: root.model.busy
                running: visible
            }
            IconToolButton {
                objectName: "queryToggle"
                color: root.Material.toolTextColor
                anchors.centerIn: parent
                visible: !root.model.busy
                name: root.model.showQuery ? "expandLess" : "search"
                tip: root.model.showQuery ? "收起查询" : "查询"
                onClicked: root.model.showQuery = !root.model.showQuery
            }
        },
        IconToolButton {
            objectName: "menuButton"
            color: root.Material.toolTextColor
            name: "menu"
            tip: "自定义"
            onClicked: drawer.open()
        }
    ]
    Binding {
        target: root.header
        property: "visible"
        value: !root.capture
    }

    Shortcut {
        sequence: "Ctrl+F"
        enabled: !root.capture && !root.model.busy
        onActivated: root.model.showQuery = !root.model.showQuery
    }

    Connections {
        target: root.model
        function onMessage(text) {
            Helpers.showNotification(root, text, 3);
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Pane {
            objectName: "queryPanel"
            visible: root.model.showQuery && !root.capture
            Layout.fillWidth: true
            Layout.margins: 6
            Material.elevation: 1
            padding: 6
            QueryContent {
                width: parent.width
                game: 22
                showQueryButton: true
                onReported: q => root.model.updateQ(q)
            }
        }

        HlLegend {
            id: legend
            objectName: "legend"
            Layout.fillWidth: true
        }

        HlGridView {
            id: grid
            objectName: "hlGrid"
            Layout.fillWidth: true
            Layout.fillHeight: true
            model: root.model.codes
        }
    }

    Drawer {
        id: drawer
        objectName: "hlDrawer"
        interactive: !root.capture
        edge: Qt.RightEdge
        width: Math.min(360, root.width * 0.9)
        height: root.height + (root.header ? root.header.height : 0)
        Material.theme: Theme.dark ? Material.Dark : Material.Light
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

        Flickable {
            anchors.fill: parent
            contentHeight: drawerColumn.implicitHeight
            clip: true
            Column {
                id: drawerColumn
                width: parent.width
                bottomPadding: 12
                KeltoDrawerHeader {
                    title: "自定义"
                }
                SwitchRow {
                    objectName: "issueSwitch"
                    width: parent.width
                    text: "期号"
                    checked: root.model.showIssue
                    onToggled: root.model.showIssue = checked
                }
                Loader {
                    width: parent.width
                    sourceComponent: root.drawerLines
                }
            }
        }
    }
}
