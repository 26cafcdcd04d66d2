pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The notification bar at the bottom of the window, in the primary colour, for `seconds`
// seconds. One at a time: showing a new one replaces the shown one. It takes no focus.
Popup {
    id: root

    property var content
    property int seconds: 3

    function show(content, seconds) {
        root.content = content;
        root.seconds = seconds ?? 3;
        timer.restart();
        open();
        return root;
    }

    function dismiss() {
        timer.stop();
        close();
    }

    parent: Overlay.overlay
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height - 24 : 0
    width: parent ? Math.min(parent.width - 32, Math.max(320, view.implicitWidth + 40), 640) : 320
    modal: false
    focus: false
    closePolicy: Popup.NoAutoClose
    padding: 14
    leftPadding: 20
    rightPadding: 20

    Timer {
        id: timer
        interval: root.seconds * 1000
        onTriggered: root.close()
    }

    background: Rectangle {
        radius: 6
        color: Theme.primary
    }

    contentItem: ContentView {
        id: view
        objectName: "snackText"
        content: root.content
        textColor: "white"
        textSize: 14
    }
}
