pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// The keno wheel reduction: the page's keno pad, the guarantees that the server's table offers
// under N "~" the chosen count, and "获取号码", whose tickets go to the page's list.
Column {
    id: root

    required property SelectCodeKl8Model model
    readonly property alias wheel: wheel

    width: parent ? parent.width : 600
    spacing: 8

    ZnBcModel {
        id: wheel
        selection: root.model
        onAlert: text => Helpers.showAlert(root, text)
        Component.onCompleted: init()
    }

    Kl8Button {
        objectName: "pad"
        width: parent.width
        model: root.model
    }

    WheelOptions {
        width: parent.width
        wheel: wheel
    }

    FetchButton {
        enabled: wheel.options.length > 0
        pending: wheel.pending
        onClicked: wheel.request()
    }
}
