import QtQuick
import Kelto.App

// "新版" for the current game. While dark mode is on (which takes the new style) the row stays
// in its place, disabled, so that the rows below do not move under the pointer.
SwitchRow {
    id: root

    objectName: "m3Switch"
    width: parent ? parent.width : implicitWidth
    iconName: "sparkle"
    text: "新版"
    enabled: !Theme.darkMode
    checked: Theme.m3
    onToggled: {
        Theme.changeM3(checked);
        checked = Qt.binding(() => Theme.m3);
    }
}
