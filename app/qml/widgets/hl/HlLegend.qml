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
        property alias text: label.text
        default property alias mark: box.data
        spacing: 4
        Item {
            id: box
            width: 15
            height: 15
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            id: label
            font.pixelSize: 12
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    Entry {
        text: "当期冷热，出号次数越大颜色越深"
        Rectangle {
            anchors.fill: parent
            color: "#f44336"
        }
    }
    Entry {
        text: "当期遗漏，遗漏次数越大颜色越深"
        Rectangle {
            anchors.fill: parent
            color: "#2196f3"
        }
    }
    Entry {
        text: "开奖号码"
        Rectangle {
            anchors.centerIn: parent
            width: 12
            height: 12
            radius: 6
            color: "#ff5722"
        }
    }
}
