pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The prize levels of a computed ticket: level, prize of one bet ("浮动" when it floats),
// winning bets and their amount ("-" for a floating prize); figures of winners in the accent
// colour, zeros in grey. Nothing when `levels` ({n, c, b}) is empty.
ColumnLayout {
    id: root

    property var levels: []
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
            // A real number's plain text: one decimal for whole values, no grouping.
            readonly property string amount: {
                if (floating)
                    return "-";
                const v = modelData.c * modelData.b;
                return Number.isInteger(v) ? v.toFixed(1) : String(v);
            }
            // The row as one text ("三等奖 3,000 6 18000.0").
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
}
