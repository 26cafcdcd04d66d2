pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The header of a draw: "<issue>期", then its date as MM-dd and the weekday.
Row {
    id: root

    required property var issue
    required property date date
    readonly property var weekdays: ["周日", "周一", "周二", "周三", "周四", "周五", "周六"]

    spacing: 6

    Label {
        text: root.issue + "期"
        font.pixelSize: 12
        anchors.bottom: parent.bottom
    }

    Label {
        objectName: "issueDate"
        text: Qt.formatDate(root.date, "MM-dd") + " " + root.weekdays[root.date.getDay()]
        font.pixelSize: 12
        anchors.bottom: parent.bottom
    }
}
