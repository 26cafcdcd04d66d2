pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// A flat card around its content, on the surface colour, with rounded corners (rounder in
// the new style). The content lies in a column whose width children take.
Control {
    id: root

    default property alias content: column.data

    padding: 0
    topPadding: 3
    bottomPadding: 3
    implicitWidth: column.implicitWidth + leftPadding + rightPadding
    implicitHeight: column.implicitHeight + topPadding + bottomPadding

    background: Rectangle {
        radius: Theme.cardRadius
        color: Theme.dark ? "#424242" : "#ffffff"
        border.width: 1
        border.color: Theme.dark ? Qt.rgba(1, 1, 1, 0.06) : Qt.rgba(0, 0, 0, 0.08)
    }

    contentItem: Column {
        id: column
    }
}
