pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// A block colour chooser: one round block (39 × 39) per swatch, in rows of nearly equal
// length, centred; the current colour is marked. Tab or the arrow keys move between blocks,
// Space or Enter chooses.
Item {
    id: root

    property color value
    property var swatches: []
    readonly property int perRow: {
        const fit = Math.max(1, Math.floor(width / 39));
        const rows = Math.max(1, Math.ceil(swatches.length / fit));
        return Math.ceil(swatches.length / rows);
    }

    signal picked(color color)

    width: parent ? parent.width : 360
    implicitHeight: grid.height + 12

    Grid {
        id: grid
        anchors.horizontalCenter: parent.horizontalCenter
        y: 6
        columns: root.perRow

        Repeater {
            model: root.swatches

            AbstractButton {
                id: block

                required property color modelData
                required property int index
                readonly property bool current: Qt.colorEqual(modelData, root.value)

                width: 39
                height: 39
                focusPolicy: Qt.StrongFocus
                Accessible.name: Utils.toHex(modelData)
                ToolTip.visible: hovered
                ToolTip.delay: 800
                ToolTip.text: Utils.toHex(modelData)
                Keys.onRightPressed: nextItemInFocusChain(true).forceActiveFocus()
                Keys.onLeftPressed: nextItemInFocusChain(false).forceActiveFocus()
                Keys.onReturnPressed: clicked()
                onClicked: {
                    root.value = modelData;
                    root.picked(modelData);
                }

                contentItem: Item {}
                background: Item {
                    Rectangle {
                        anchors.centerIn: parent
                        width: 31
                        height: 31
                        radius: width / 2
                        color: block.modelData
                        border.width: block.visualFocus || block.hovered ? 2 : 1
                        border.color: block.visualFocus ? block.Material.foreground
                                                        : Qt.rgba(0, 0, 0, 0.15)
                    }
                    Icon {
                        anchors.centerIn: parent
                        visible: block.current
                        name: "check"
                        size: 18
                        color: Qt.colorEqual(block.modelData, "white")
                               || block.modelData.hslLightness > 0.7 ? "#202020" : "white"
                    }
                }
            }
        }
    }
}
