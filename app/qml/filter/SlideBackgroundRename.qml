pragma ComponentBehavior: Bound
import QtQuick
import Kelto.App

// Behind a row swiped from its leading edge: the primary colour with a white edit icon at the
// start.
Rectangle {
    color: Theme.primary

    Icon {
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        name: "edit"
        size: 20
        color: "white"
    }
}
