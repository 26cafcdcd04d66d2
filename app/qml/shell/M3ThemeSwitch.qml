// Not bound: its components are instantiated by Loaders, which Qt 6.4 refuses for bound ones.
import QtQuick
import Kelto.App

// "新版" for the current game; no row at all while dark mode is on.
Loader {
    id: root

    width: parent ? parent.width : implicitWidth
    // Out of the column while inactive: an unloaded Loader keeps its last height.
    visible: active
    active: !Theme.darkMode

    sourceComponent: SwitchRow {
        objectName: "m3Switch"
        iconName: "sparkle"
        text: "新版"
        checked: Theme.m3
        onToggled: {
            Theme.changeM3(checked);
            checked = Qt.binding(() => Theme.m3);
        }
    }
}
