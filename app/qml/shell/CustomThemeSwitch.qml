import QtQuick
import Kelto.App

// "自定义" for the current game: use the chosen primary colour.
SwitchRow {
    objectName: "customThemeSwitch"
    iconName: "drop"
    text: "自定义"
    checked: Theme.customTheme
    onToggled: {
        Theme.changeCustomTheme(checked);
        checked = Qt.binding(() => Theme.customTheme);
    }
}
