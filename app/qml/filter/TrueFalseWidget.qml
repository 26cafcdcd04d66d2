import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelto.App

// A yes/no choice: the false item, then the true item; side by side sharing the row when the
// window is at least 270 wide, one under the other below. Choosing the unmarked item emits
// chosen() with its value; the owner sets `value` (undefined marks neither).
Item {
    id: root

    property var value
    property string trueText
    property string falseText
    readonly property bool sideBySide: (root.Window.window ? root.Window.window.width : 360) >= 270

    signal chosen(bool value)

    implicitWidth: grid.implicitWidth
    implicitHeight: grid.implicitHeight
    width: parent ? parent.width : implicitWidth

    GridLayout {
        id: grid
        width: root.width
        columns: root.sideBySide ? 2 : 1
        columnSpacing: 0
        rowSpacing: 0

        Repeater {
            model: [false, true]

            RadioButton {
                id: item

                required property bool modelData

                objectName: modelData ? "trueItem" : "falseItem"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: modelData ? root.trueText : root.falseText
                checkable: false
                checked: root.value === modelData
                onClicked: {
                    if (!checked)
                        root.chosen(modelData);
                }
            }
        }
    }
}
