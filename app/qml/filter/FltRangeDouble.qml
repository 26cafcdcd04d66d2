import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelto.App

// A real range edited in place; the ends are not kept in order. Values show in their shortest
// form with ".0" after whole numbers; an unreadable field is 0. Reports edited() on every
// change and when it leaves the screen.
RowLayout {
    id: root

    required property var range
    property string label
    property alias minField: minField
    property alias maxField: maxField

    signal edited

    spacing: 4

    Component.onCompleted: {
        minField.text = FilterFields.realText(root.range.n);
        maxField.text = FilterFields.realText(root.range.x);
    }
    Component.onDestruction: {
        root.range.n = FilterFields.readReal(minField.text);
        root.range.x = FilterFields.readReal(maxField.text);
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
            root.range.n = FilterFields.readReal(text);
            root.edited();
        }
        onAccepted: maxField.forceActiveFocus()
    }
    RangeSign {
        label: root.label
        minimumBox: false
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
            root.range.x = FilterFields.readReal(text);
            root.edited();
        }
        onAccepted: focus = false
    }
}
