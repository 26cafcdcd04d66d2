import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelto.App

// An integer range kept in order both ways, edited in place: a minimum above the maximum moves
// the maximum, a maximum below the minimum moves the minimum. Reports edited() on every change
// and when it leaves the screen. `label` stands between the fields as "≤ label ≤".
RowLayout {
    id: root

    required property var range
    property string label
    property alias minField: minField
    property alias maxField: maxField

    signal edited

    spacing: 4

    Component.onCompleted: {
        minField.text = String(root.range.n);
        maxField.text = String(root.range.x);
    }
    Component.onDestruction: {
        root.range.n = FilterFields.readInt(minField.text);
        root.range.x = FilterFields.readInt(maxField.text);
        root.edited();
    }

    TextField {
        id: minField
        objectName: "minField"
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        horizontalAlignment: Text.AlignHCenter
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        selectByMouse: true
        onTextEdited: {
            root.range.n = FilterFields.readInt(text);
            if (root.range.x < root.range.n) {
                root.range.x = root.range.n;
                maxField.text = String(root.range.n);
            }
            root.edited();
        }
        onAccepted: maxField.forceActiveFocus()
    }
    RangeSign {
        label: root.label
        minimumBox: true
    }
    TextField {
        id: maxField
        objectName: "maxField"
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        horizontalAlignment: Text.AlignHCenter
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        selectByMouse: true
        onTextEdited: {
            root.range.x = FilterFields.readInt(text);
            if (root.range.x < root.range.n) {
                root.range.n = root.range.x;
                minField.text = String(root.range.x);
            }
            root.edited();
        }
        onAccepted: focus = false
    }
}
