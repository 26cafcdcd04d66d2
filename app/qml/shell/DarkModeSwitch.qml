import QtQuick
import Kelto.App

// "深色" for the current game.
SwitchRow {
    objectName: "darkModeSwitch"
    iconName: "moon"
    text: "深色"
    checked: Theme.darkMode
    onToggled: {
        Theme.changeDarkMode(checked);
        checked = Qt.binding(() => Theme.darkMode);
    }
}
