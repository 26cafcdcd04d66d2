pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// A pad with one choice: square 30-pixel balls; a click selects exactly the balls of its
// value and reports the value. The start value is read once.
Flow {
    id: root

    property var texts: []
    property var values: []
    property color color: "#f44336"
    property int initialValue: -1
    property var _checked: []

    signal changed(int value)

    function _updateCheck(value) {
        _checked = values.map(v => v === value);
    }

    function onClick(value) {
        changed(value);
        _updateCheck(value);
    }

    spacing: 3
    Component.onCompleted: _updateCheck(initialValue)

    Repeater {
        model: root.texts.length

        CheckBoxCode {
            required property int index
            objectName: "ball" + index
            label: root.texts[index]
            value: root.values[index]
            position: index
            selected: root._checked[index] === true
            color: root.color
            circle: false
            size: 30
            onToggled: (v, p, flag) => root.onClick(v)
        }
    }
}
