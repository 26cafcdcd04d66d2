import QtQuick
import Kelto.App

// A selectable 30-pixel round ball that reports its value when clicked.
CheckBoxCode {
    id: root

    signal tapped(int value)

    size: 30
    circle: true
    onToggled: (value, position, selected) => root.tapped(value)
}
