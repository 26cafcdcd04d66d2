pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// A RadioButtonList that reports the tapped value at once and, 210 ms later, closes the
// dialog it lies in (closeRequested when it lies in none).
FocusScope {
    id: root

    property int value: -1
    property int minimum: 0
    property int maximum: 0
    property color color: "#f44336"
    readonly property alias list: list

    signal changed(int value)
    signal closeRequested

    implicitWidth: list.implicitWidth
    implicitHeight: list.implicitHeight
    width: parent ? parent.width : implicitWidth
    height: list.height

    function _close() {
        for (let p = root.parent; p; p = p.parent) {
            if (p instanceof Popup) {
                p.close();
                return;
            }
        }
        root.closeRequested();
    }

    RadioButtonList {
        id: list
        focus: true
        width: root.width
        value: root.value
        minimum: root.minimum
        maximum: root.maximum
        color: root.color
        onChanged: v => {
            root.changed(v);
            closing.restart();
        }
    }

    Timer {
        id: closing
        objectName: "closing"
        interval: 210
        onTriggered: root._close()
    }
}
