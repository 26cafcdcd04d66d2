import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelto.App

// The position mode of the match editors: step "⑴ 场次模式" and the choices "场序" (0) and
// "赔序" (1), side by side sharing the row when the window is at least 390 wide, one under the
// other below. Choosing the unmarked one emits chosen() with its value; the owner sets `value`.
Column {
    id: root

    property int value: 0
    readonly property bool sideBySide: (root.Window.window ? root.Window.window.width : 400) >= 390

    signal chosen(int value)

    width: parent ? parent.width : implicitWidth
    spacing: 0

    EditorHeading {
        text: "⑴ 场次模式"
    }
    GridLayout {
        width: root.width
        columns: root.sideBySide ? 2 : 1
        columnSpacing: 0
        rowSpacing: 0

        Repeater {
            model: [{ "text": "场序", "value": 0 }, { "text": "赔序", "value": 1 }]

            RadioButton {
                required property var modelData

                objectName: "pxType" + modelData.value
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: modelData.text
                checkable: false
                // Any mode other than 0 reads as odds order.
                checked: (root.value !== 0 ? 1 : 0) === modelData.value
                onClicked: {
                    if (!checked)
                        root.chosen(modelData.value);
                }
            }
        }
    }
}
