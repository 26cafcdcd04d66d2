pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The prize levels as a table of "奖项", "中奖注数" and "中奖金额(元)": the name centred, the
// figures right-aligned in fixed-width digits. `rows` are {name, count, prize}.
GridLayout {
    id: root

    property var rows: []

    columns: 3
    columnSpacing: 30
    rowSpacing: 4

    component Cell: Label {
        font.pixelSize: 13
    }

    component Head: Label {
        font.pixelSize: 13
        font.weight: Font.Medium
        color: root.Material.secondaryTextColor
        Layout.alignment: Qt.AlignHCenter
    }

    Head {
        text: "奖项"
    }
    Head {
        text: "中奖注数"
    }
    Head {
        text: "中奖金额(元)"
    }

    Repeater {
        model: root.rows
        Cell {
            required property var modelData
            required property int index
            objectName: "level" + index
            Layout.row: index + 1
            Layout.column: 0
            Layout.alignment: Qt.AlignHCenter
            text: modelData.name
        }
    }
    Repeater {
        model: root.rows
        Cell {
            required property var modelData
            required property int index
            objectName: "count" + index
            Layout.row: index + 1
            Layout.column: 1
            Layout.alignment: Qt.AlignRight
            text: modelData.count
        }
    }
    Repeater {
        model: root.rows
        Cell {
            required property var modelData
            required property int index
            objectName: "prize" + index
            Layout.row: index + 1
            Layout.column: 2
            Layout.alignment: Qt.AlignRight
            text: modelData.prize
        }
    }
}
