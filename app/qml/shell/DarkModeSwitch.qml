import QtQuick
import Kelto.App

// "深色（本彩种）": the dark theme of the current game only, as each game keeps its own.
SwitchRow {
    objectName: "darkModeSwitch"
    iconName: "moon"
    text: "深色（本彩种）"
    checked: Theme.darkMode
    onToggled: {
        Theme.changeDarkMode(checked);
        checked = Qt.binding(() => Theme.darkMode);
    }
}
