pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelto.App

// The shape editor: per position its title and a drop-down of the classes, then the
// keep/delete switch. The record lives in JoXtController.
Column {
    id: root

    required property ParamsController contract
    readonly property JoXtController controller: ctl

    width: parent ? parent.width : 400
    spacing: 6

    JoXtController {
        id: ctl
        contract: root.contract
    }

    Label {
        objectName: "configError"
        visible: ctl.configError !== ""
        text: ctl.configError
        color: "#f44336"
    }

    Column {
        width: root.width
        visible: ctl.configError === ""

        Repeater {
            model: ctl.titles

            RowLayout {
                id: row
                required property int index
                required property string modelData
                width: root.width
                height: 48

                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: row.modelData
                }
                ComboBox {
                    id: box
                    objectName: "shape" + row.index
                    Layout.preferredWidth: 140
                    model: ctl.classes
                    currentIndex: ctl.value[row.index] ?? 0
                    delegate: ItemDelegate {
                        required property int index
                        required property string modelData
                        width: box.width
                        height: 48
                        text: modelData
                        highlighted: box.highlightedIndex === index
                    }
                    onActivated: index => ctl.onValueChanged(row.index, index)
                }
            }
        }
    }

    KeepDeleteWidget {
        width: root.width
        visible: ctl.configError === ""
        value: ctl.deleting
        onChosen: value => ctl.onKeepChange(value)
    }
}
