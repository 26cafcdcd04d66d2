import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelto.App

// An integer range edited in place. Typing changes only the field typed in; the range holds
// the two bounds in order, and the fields show them in order (swapped when the minimum is above
// the maximum) once editing ends: the focus leaves the pair, Enter, or the editor leaves the
// screen (the dialog's OK). Reports edited() on every change and when it leaves the screen.
// `label` stands between the fields as "≤ label ≤".
RowLayout {
    id: root

    required property var range
    property string label
    property alias minField: minField
    property alias maxField: maxField

    signal edited

    spacing: 4

    // The range from the fields as typed, in order.
    function take() {
        const a = FilterFields.readInt(minField.text);
        const b = FilterFields.readInt(maxField.text);
        root.range.n = Math.min(a, b);
        root.range.x = Math.max(a, b);
    }
    // Editing ended: the fields show the range in order.
    function order() {
        take();
        if (FilterFields.readInt(minField.text) > FilterFields.readInt(maxField.text)) {
            minField.text = String(root.range.n);
            maxField.text = String(root.range.x);
        }
    }
    // Called later than a field's focus loss, once the focus has settled.
    function orderWhenLeft() {
        if (!minField.activeFocus && !maxField.activeFocus)
            order();
    }

    Component.onCompleted: {
        minField.text = String(root.range.n);
        maxField.text = String(root.range.x);
    }
    Component.onDestruction: {
        take();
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
            root.take();
            root.edited();
        }
        onActiveFocusChanged: if (!activeFocus) Qt.callLater(root.orderWhenLeft)
        onAccepted: {
            root.order();
            maxField.forceActiveFocus();
        }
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
            root.take();
            root.edited();
        }
        onActiveFocusChanged: if (!activeFocus) Qt.callLater(root.orderWhenLeft)
        onAccepted: {
            root.order();
            focus = false;
        }
    }
}
