pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The prize levels of a computed ticket: level, prize of one bet ("浮动" when it floats),
// winning bets and their amount ("-" for a floating prize), in whole yuan grouped by
// thousands; figures of winners in the accent colour, zeros in grey. The last row "合计" sums
// the winning bets and the fixed prizes; the floating levels' winners are named apart.
// Nothing when `levels` ({n, c, b}) is empty.
ColumnLayout {
    id: root

    property var levels: []
    // {c, b, f}: winning bets, the sum of the fixed prizes, the winners of floating levels.
    property var total: ({})
    // The width of one column; four share the row with 3 between them.
    property real cellWidth: 110

    visible: levels.length > 0
    spacing: 6

    component Cell: Label {
        Layout.preferredWidth: root.cellWidth
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: 14
    }

    RowLayout {
        Layout.leftMargin: 3
        Layout.rightMargin: 3
        spacing: 3
        Repeater {
            model: ["奖等", "单注奖金(元)", "中奖注数", "中奖金额(元)"]
            Cell {
                required property string modelData
                text: modelData
                font.weight: Font.Medium
                color: root.Material.secondaryTextColor
            }
        }
    }

    Repeater {
        model: root.levels
        delegate: RowLayout {
            id: row
            required property var modelData
            required property int index
            readonly property bool floating: modelData.b <= 0
            readonly property bool won: modelData.c > 0
            readonly property string amount: floating ? "-"
                                             : Utils.formatCurrency(modelData.c * modelData.b)
            // The row as one text ("三等奖 3,000 6 18,000").
            readonly property string rowText: [modelData.n, bonus.text, count.text, amount].join(" ")

            objectName: "levelRow" + index
            Layout.leftMargin: 3
            Layout.rightMargin: 3
            spacing: 3
            Accessible.name: rowText

            Cell {
                text: row.modelData.n
            }
            Cell {
                id: bonus
                text: row.floating ? "浮动" : Utils.formatCurrency(row.modelData.b)
            }
            Cell {
                id: count
                objectName: "count"
                text: String(row.modelData.c)
                color: row.won ? Theme.accent : "#9e9e9e"
            }
            Cell {
                objectName: "amount"
                text: row.amount
                color: row.floating ? root.Material.foreground : row.won ? Theme.accent : "#9e9e9e"
            }
        }
    }

    MenuSeparator {
        Layout.fillWidth: true
        visible: root.levels.length > 0
    }

    RowLayout {
        id: sum
        readonly property int bets: root.total.c ?? 0
        readonly property string amount: Utils.formatCurrency(root.total.b ?? 0)
        readonly property string rowText: ["合计", String(bets), amount].join(" ")

        objectName: "totalRow"
        Layout.leftMargin: 3
        Layout.rightMargin: 3
        spacing: 3
        Accessible.name: rowText

        Cell {
            text: "合计"
            font.weight: Font.Medium
        }
        Cell {
            text: ""
        }
        Cell {
            objectName: "totalCount"
            text: String(sum.bets)
            color: sum.bets > 0 ? Theme.accent : "#9e9e9e"
            font.weight: Font.Medium
        }
        Cell {
            objectName: "totalAmount"
            text: sum.amount
            color: (root.total.b ?? 0) > 0 ? Theme.accent : "#9e9e9e"
            font.weight: Font.Medium
        }
    }

    Label {
        objectName: "floatingNote"
        visible: (root.total.f ?? 0) > 0
        Layout.alignment: Qt.AlignRight
        Layout.rightMargin: 3
        text: "另有浮动奖 " + (root.total.f ?? 0) + " 注"
        color: root.Material.secondaryTextColor
        font.pixelSize: 13
    }
}
