pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The one window: start-up until the local server answers, then the reading of the settings,
// then the program with its page stack. Title and frame are set by the program.
ApplicationWindow {
    id: root

    visible: true
    title: content.item && content.item.windowTitle !== undefined ? content.item.windowTitle : "Vantrel"
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.accent

    // Pages are loaded by address: a Loader cannot instantiate a bound inline component on
    // Qt 6.4.
    Loader {
        id: content

        anchors.fill: parent
        focus: true
        source: !Startup.ready ? "StartupPage.qml"
                               : AppInit.ready ? "AppRoot.qml" : "InitPage.qml"
    }
}
