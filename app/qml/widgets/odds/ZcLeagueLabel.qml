import QtQuick
import QtQuick.Controls
import Kelto.App

// Number, date and time of a match over its league name, centred in the height given: the
// league on two lines where the box is 36 px or more, on one in a collapsed row, cut with an
// ellipsis and never smaller than the date and time.
Item {
    id: root

    property string number
    property string league
    property string day
    property string clock

    // A collapsed row leaves some 30 px: lines are drawn tighter to stay inside the card.
    readonly property bool compact: height < 36

    implicitWidth: 72
    implicitHeight: 36

    Column {
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        spacing: root.compact ? 0 : 1

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            // The CJK font's line gap would make the line taller than its figures.
            height: root.compact ? 12 : implicitHeight
            spacing: 4
            Text {
                height: root.compact ? 12 : implicitHeight
                verticalAlignment: Text.AlignVCenter
                text: root.number.length < 2 ? ("0" + root.number).slice(-2) : root.number
                font.bold: true
                font.pixelSize: 11
                color: Theme.dark ? "#e0e0e0" : "#212121"
            }
            Text {
                visible: root.day !== ""
                text: root.day
                font.pixelSize: 9
                color: Theme.secondaryText
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                visible: root.clock !== ""
                text: root.clock
                font.pixelSize: 9
                color: Theme.secondaryText
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        Text {
            width: parent.width
            height: root.compact ? 12 : implicitHeight
            text: root.league
            color: Theme.secondaryText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: root.compact ? 1 : 2
            elide: Text.ElideRight
            lineHeightMode: Text.FixedHeight
            lineHeight: root.compact ? 11 : 13
            font.pixelSize: 10
        }
    }
}
