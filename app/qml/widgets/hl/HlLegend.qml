pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// The key of the hot and omission grids: red for hot counts, blue for omissions, the mark of a
// drawn number.
Flow {
    id: root

    spacing: 12
    padding: 6

    component Entry: Row {
        id: entry
        property alias text: label.text
        property color markColor
        property bool round: false
        spacing: 4
        Item {
            width: 15
            height: 15
            anchors.verticalCenter: parent.verticalCenter
            Rectangle {
                anchors.centerIn: parent
                width: entry.round ? 12 : 15
                height: width
                radius: entry.round ? 6 : 0
                color: entry.markColor
            }
        }
        Label {
            id: label
            font.pixelSize: 12
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    Entry {
        text: "当期冷热，出号次数越大颜色越深"
        markColor: "#f44336"
    }
    Entry {
        text: "当期遗漏，遗漏次数越大颜色越深"
        markColor: "#2196f3"
    }
    Entry {
        text: "开奖号码"
        markColor: "#ff5722"
        round: true
    }
}
