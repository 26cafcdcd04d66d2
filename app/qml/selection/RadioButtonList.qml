pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// One ball per value of minimum … maximum, the selected one filled; a tap reports the value.
// The arrow keys move between the balls and Enter (or Space) taps the focused one.
FocusScope {
    id: root

    property int value: -1
    property int minimum: 0
    property int maximum: 0
    property color color: "#f44336"
    readonly property alias grid: grid

    signal changed(int value)

    implicitWidth: grid.implicitWidth
    implicitHeight: grid.implicitHeight
    width: parent ? parent.width : implicitWidth
    height: grid.implicitHeight

    // The balls in value order.
    function balls() {
        const out = [];
        for (let i = 0; i < grid.children.length; ++i) {
            if (grid.children[i].objectName.startsWith("ball"))
                out.push(grid.children[i]);
        }
        return out;
    }

    // Focuses the ball of `v` (the nearest one when it is not offered).
    function focusValue(v) {
        const b = balls();
        if (b.length > 0)
            b[Math.max(0, Math.min(v - minimum, b.length - 1))].forceActiveFocus(Qt.TabFocusReason);
    }

    function _focusedIndex() {
        return balls().findIndex(b => b.activeFocus);
    }

    function _move(step) {
        const b = balls();
        if (b.length === 0)
            return;
        const i = _focusedIndex();
        b[i < 0 ? 0 : Math.max(0, Math.min(b.length - 1, i + step))].forceActiveFocus(Qt.TabFocusReason);
    }

    // Balls in one row of the grid.
    readonly property int _perRow: Math.max(1, Math.floor((width + grid.spacing) / (30 + grid.spacing)))

    Keys.onLeftPressed: _move(-1)
    Keys.onRightPressed: _move(1)
    Keys.onUpPressed: _move(-_perRow)
    Keys.onDownPressed: _move(_perRow)
    Keys.onReturnPressed: _tapFocused()
    Keys.onEnterPressed: _tapFocused()

    function _tapFocused() {
        const i = _focusedIndex();
        if (i >= 0)
            balls()[i].clicked();
    }

    CodeRadioListButton {
        id: grid
        width: root.width
        texts: Array.from({
            length: Math.max(0, root.maximum - root.minimum + 1)
        }, (_, i) => String(root.minimum + i))
        values: Array.from({
            length: Math.max(0, root.maximum - root.minimum + 1)
        }, (_, i) => root.minimum + i)
        color: root.color
        initialValue: root.value
        onChanged: v => root.changed(v)
    }
}
