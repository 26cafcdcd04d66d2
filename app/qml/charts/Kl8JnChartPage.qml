// Not bound: its components are instantiated by Loaders and views of other files, which Qt 6.4
// refuses for bound ones.
import QtQuick
import QtQuick.Controls
import Kelto.App

// "/tools_kl8Jn", "<layout> - 数字螺旋": keno draws on 9 × 9 boards of one of seven layouts.
// The layout `number` of the route (or the capture) is shown once the draws have arrived.
Kl8ChartFrame {
    id: root

    property int layoutId: fixed && fixed.number !== undefined ? fixed.number : 0

    model: Kl8JnChartModel {}
    onModelReady: m => {
        m.useQuery(root.queryText);
        m.init(root.capture, root.layoutId);
    }
    legendShown: false
    perRow: model.size
    ratio: model.showIssue ? 10 / 9 : 1
    tileDelegate: Item {
        id: cell
        required property var modelData
        width: root.grid.cellWidth
        height: root.grid.cellHeight
        HlCard {
            x: 1
            width: parent.width - 2
            kind: HlGrid.Board
            layout: root.model.layout
            code: cell.modelData.code
            issue: cell.modelData.issue
            showIssue: root.model.showIssue
        }
    }

    drawerLines: Component {
        Column {
            width: parent ? parent.width : 300
            HlChipLine {
                objectName: "layoutLine"
                title: "显示"
                labels: root.model.names
                selected: root.model.layout
                onSelect: index => {
                    root.model.onChangedIn(index);
                    root.drawer.close();
                }
            }
            HlChipLine {
                objectName: "groupLine"
                title: "组数"
                labels: [1, 2, 3, 4, 5, 6, 7, 8, 9].map(n => n + " 组")
                selected: root.model.size - 1
                onSelect: index => {
                    root.model.onChanged(index + 1);
                    root.drawer.close();
                }
            }
        }
    }
}
