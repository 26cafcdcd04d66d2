pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// Single-choice chips, one per label: chip i is selected when i is `selected`, filled with the
// primary colour and labelled in the on-primary colour. A click (or Space) on a chip emits
// select() with its index, selected or not; the owner sets `selected`. A centred wrap,
// `spacing` apart both ways, 3 pixels below the top.
Item {
    id: root

    required property var labels
    property int selected: -1
    property real spacing: 3

    signal select(int index)

    implicitWidth: wrap._natural
    implicitHeight: wrap.implicitHeight + 3
    width: parent ? parent.width : implicitWidth

    CenteredWrap {
        id: wrap
        y: 3
        width: root.width
        spacing: root.spacing

        Repeater {
            model: root.labels

            AbstractButton {
                id: chip

                required property int index
                required property string modelData
                readonly property bool chosen: index === root.selected

                objectName: "chip_" + modelData
                text: modelData
                checkable: false
                focusPolicy: Qt.StrongFocus
                padding: 0
                leftPadding: 12
                rightPadding: 12
                implicitHeight: 30
                implicitWidth: label.implicitWidth + leftPadding + rightPadding
                Accessible.role: Accessible.RadioButton
                Accessible.checked: chosen
                onClicked: root.select(index)

                contentItem: Label {
                    id: label
                    text: chip.text
                    font.pixelSize: 14
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: chip.chosen ? Theme.textOn(Theme.primary) : chip.Material.foreground
                }
                background: Rectangle {
                    radius: 9
                    color: chip.chosen ? Theme.primary
                                       : (Theme.dark ? Qt.rgba(1, 1, 1, chip.hovered ? 0.18 : 0.12)
                                                     : Qt.rgba(0, 0, 0, chip.hovered ? 0.12 : 0.08))
                    border.width: chip.visualFocus ? 2 : 0
                    border.color: Theme.accent
                }
            }
        }
    }
}
