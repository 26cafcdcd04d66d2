pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// A bet multiple from 1 to 999999: minus, the value, plus. It keeps no value of its own:
// the caller sets `value` from changed(). A click on the value opens the number box.
RowLayout {
    id: root

    property int value: 1
    readonly property int minimum: 1
    readonly property int maximum: 999999
    readonly property bool minusBtnDisabled: value <= minimum || value - 1 < minimum
    readonly property bool addBtnDisabled: value >= maximum || value + 1 > maximum

    signal changed(int value)

    spacing: 4

    IconToolButton {
        objectName: "minus"
        name: "remove"
        size: 24
        enabled: !root.minusBtnDisabled
        tip: "减少"
        onClicked: root.changed(root.value - 1)
    }

    AbstractButton {
        objectName: "value"
        Layout.fillWidth: true
        focusPolicy: Qt.StrongFocus
        Accessible.name: "倍数 " + root.value
        contentItem: Label {
            text: root.value
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 15
        }
        onClicked: Helpers.showIntInputBox(root, n => {
            if (n !== root.value)
                root.changed(n);
        }, { value: root.value, title: "倍数" })
    }

    IconToolButton {
        objectName: "plus"
        name: "add"
        size: 24
        enabled: !root.addBtnDisabled
        tip: "增加"
        onClicked: root.changed(root.value + 1)
    }
}
