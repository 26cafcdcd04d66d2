import QtQuick
import QtQuick.Controls

// A switch row of the chart drawers; `changed(on)` carries the new state, the drawer closes.
SwitchDelegate {
    id: root

    property bool on: false

    signal changedTo(bool on)

    width: parent ? parent.width : 300
    checked: on
    onToggled: {
        changedTo(checked);
        checked = Qt.binding(() => root.on);
    }
}
