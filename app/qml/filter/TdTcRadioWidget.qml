import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelto.App

// The counting mode of "同对同错": "同对" (0) and "同错" (1) side by side, each half the row,
// and "同对+同错" (2) on its own line below. Choosing one emits chosen() with its value; the
// owner sets `value`.
Item {
    id: root

    property int value: 0

    signal chosen(int value)

    implicitWidth: grid.implicitWidth
    implicitHeight: grid.implicitHeight
    width: parent ? parent.width : implicitWidth

    GridLayout {
        id: grid
        width: root.width
        columns: 2
        columnSpacing: 0
        rowSpacing: 0

        Repeater {
            model: [{ "text": "同对", "value": 0 }, { "text": "同错", "value": 1 }, { "text": "同对+同错", "value": 2 }]

            RadioButton {
                required property var modelData

                objectName: "tdtcType" + modelData.value
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.columnSpan: modelData.value === 2 ? 2 : 1
                text: modelData.text
                checkable: false
                checked: root.value === modelData.value
                onClicked: {
                    if (!checked)
                        root.chosen(modelData.value);
                }
            }
        }
    }
}
