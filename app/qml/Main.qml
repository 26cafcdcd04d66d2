pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// The one window: the start-up page until the local server answers, then the start page.
// Title and frame are set by the program.
ApplicationWindow {
    id: root

    visible: true

    // Pages are loaded by address: a Loader cannot instantiate a bound inline component on
    // Qt 6.4.
    Loader {
        id: content

        anchors.fill: parent
        source: Startup.ready ? "pages/HomePage.qml" : "pages/StartupPage.qml"
    }
}
