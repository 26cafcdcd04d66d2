import QtQuick
import QtQuick.Controls
import Kelto.App

// Number, date and time of a match over its league name (two lines at most, cut with an
// ellipsis, never smaller than the date and time).
Item {
    id: root

    property string number
    property string league
    property string day
    property string clock

    implicitWidth: 72
    implicitHeight: 36

    Row {
        id: first
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 4
        Text {
            text: root.number.length < 2 ? ("0" + root.number).slice(-2) : root.number
            font.bold: true
            font.pixelSize: 11
            color: Theme.dark ? "#e0e0e0" : "#212121"
        }
        Text {
            visible: root.day !== ""
            text: root.day
            font.pixelSize: 9
            color: "grey"
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            visible: root.clock !== ""
            text: root.clock
            font.pixelSize: 9
            color: "grey"
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    Text {
        anchors.top: first.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        text: root.league
        color: "grey"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        font.pixelSize: 10
    }
}
