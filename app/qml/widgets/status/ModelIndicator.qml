pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// What a page shows instead of its content while its model is busy or failed: the spinner, or
// the error card while the model has an error (also when it is busy). A click leaves the page
// when there is one to go back to; it does not retry.
MouseArea {
    id: root

    required property QtObject model

    implicitWidth: 180
    implicitHeight: 120
    cursorShape: Qt.PointingHandCursor
    onClicked: Router.pop()

    Loading {
        anchors.centerIn: parent
        size: 21
        visible: !root.model.error
    }

    ErrorCard {
        objectName: "errorCard"
        anchors.centerIn: parent
        visible: root.model.error
        text: root.model.errorText
    }
}
