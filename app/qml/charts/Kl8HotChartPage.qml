// Not bound: its components are instantiated by Loaders and views of other files, which Qt 6.4
// refuses for bound ones.
import QtQuick
import QtQuick.Controls
import Kelto.App

// "/tools_Kl8Hot", "行列图 (rows x cols)": keno draws as tiles of 80 numbers in `col`
// columns, content 默认 (hot over omission), 奖号, 冷热 or 遗漏. The capture sets `capture`,
// and may give `col` (then content 奖号) and `size`.
Kl8ChartFrame {
    id: root

    property int col: 0
    property int size: 0
    readonly property int headerRows: model.showIssue ? 1 : 0

    model: Kl8HotChartModel {}
    onModelReady: m => {
        m.useQuery(root.queryText);
        m.init(root.capture, root.col, root.size);
    }
    legendShown: model.value !== 1
    perRow: model.size
    ratio: model.value === 0 ? (2 * model.row + headerRows) / model.col
                             : (model.row + headerRows) / model.col
    tileDelegate: Item {
        id: cell
        required property var modelData
        width: root.grid.cellWidth
        height: root.grid.cellHeight
        HlDrawTile {
            x: 1
            width: parent.width - 2
            content: root.model.value
            codeKind: HlGrid.Kl8
            hotKind: HlGrid.Kl8Hot
            omitKind: HlGrid.Kl8Omit
            columns: root.model.col
            code: cell.modelData.code
            issue: cell.modelData.issue
            showIssue: root.model.showIssue
            game: 22
        }
    }

    drawerLines: Component {
        Column {
            width: parent ? parent.width : 300
            HlChipLine {
                objectName: "contentLine"
                title: "内容"
                labels: ["默认", "奖号", "冷热", "遗漏"]
                selected: root.model.value
                onSelect: index => {
                    root.model.onChangedValue(index);
                    root.drawer.close();
                }
            }
            HlChipLine {
                readonly property var counts: [3, 4, 5, 6, 7, 8, 9, 10, 12, 16, 20, 40]
                objectName: "columnLine"
                title: "行 x 列"
                labels: ["? x 3", "20 x 4", "16 x 5", "? x 6", "? x 7", "10 x 8", "? x 9", "8 x 10",
                    "? x 12", "5 x 16", "4 x 20", "2 x 40"]
                selected: counts.indexOf(root.model.col)
                onSelect: index => {
                    root.model.onChangedCol(counts[index]);
                    root.drawer.close();
                }
            }
            HlChipLine {
                objectName: "groupLine"
                title: "组数"
                labels: [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12].map(n => n + " 组")
                selected: root.model.size - 1
                onSelect: index => {
                    root.model.onChanged(index + 1);
                    root.drawer.close();
                }
            }
        }
    }
}
