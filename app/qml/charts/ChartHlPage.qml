pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// "/tools_dltRowCol": the latest 30 draws of a game as row-column grids, `groupCount` a line;
// the end drawer chooses the content (digit games), the columns and the draws per line.
BaseWidget {
    id: root

    readonly property alias grid: grid
    readonly property alias drawer: drawer

    title: model ? model.title : ""
    model: ChartHlModel {}
    onModelReady: m => m.init(root.argument)
    actions: [
        IconToolButton {
            objectName: "menuButton"
            color: root.Material.toolTextColor
            name: "menu"
            tip: "自定义"
            onClicked: drawer.open()
        }
    ]

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        HlLegend {
            objectName: "legend"
            visible: root.model.content !== 1
            Layout.fillWidth: true
        }

        HlGridView {
            id: grid
            objectName: "hlGrid"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: root.model.content >= 0 && root.model.content <= 3
            model: root.model.draws
            perRow: root.model.groupCount
            ratio: root.model.content === 0 ? (2 * root.model.gridRows + 1) / root.model.columns
                                            : (root.model.gridRows + 1) / root.model.columns
            delegate: Item {
                id: cell
                required property var modelData
                required property int index
                width: grid.cellWidth
                height: grid.cellHeight
                HlDrawTile {
                    x: 1
                    width: parent.width - 2
                    content: root.model.content
                    codeKind: root.model.codeKind
                    hotKind: root.model.hotKind
                    omitKind: root.model.omitKind
                    columns: root.model.columns
                    code: cell.modelData.code
                    issue: cell.modelData.issue
                    game: root.model.game
                }
            }
        }
    }

    Drawer {
        id: drawer
        objectName: "hlDrawer"
        edge: Qt.RightEdge
        width: Math.min(340, root.width * 0.9)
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
                HlChipLine {
                    objectName: "contentLine"
                    visible: root.model.hasContentChoice
                    title: "显示内容"
                    labels: ["默认", "奖号", "冷热", "遗漏"]
                    selected: root.model.content
                    onSelect: index => {
                        root.model.onChangedValue(index);
                        drawer.close();
                    }
                }
                HlChipLine {
                    objectName: "columnLine"
                    title: "行 x 列"
                    labels: [3, 4, 5, 6, 7, 8, 9, 10].map(n => "? x " + n + " 列")
                    selected: root.model.columns - 3
                    onSelect: index => {
                        root.model.onChangedCol(index + 3);
                        drawer.close();
                    }
                }
                HlChipLine {
                    objectName: "groupLine"
                    title: "组数"
                    labels: [1, 2, 3, 4, 5, 6, 7, 8, 9].map(n => n + " 组")
                    selected: root.model.groupCount - 1
                    onSelect: index => {
                        root.model.onChanged(index + 1);
                        drawer.close();
                    }
                }
            }
        }
    }
}
