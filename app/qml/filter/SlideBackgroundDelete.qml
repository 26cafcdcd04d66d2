pragma ComponentBehavior: Bound
import QtQuick
import Kelto.App

// Behind a row swiped from its trailing edge: the primary colour with a white delete icon at
// the end.
Rectangle {
    color: Theme.primary

    Icon {
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        name: "delete"
        size: 20
        color: "white"
    }
}
