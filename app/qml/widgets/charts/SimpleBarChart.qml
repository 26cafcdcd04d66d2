pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// A small bar chart of labelled counts: one bar per entry of `bars` ({label, count}) in list
// order, the count above the bar and the label under it; from 22 bars on it scrolls sideways.
// A bar's tooltip reads label: count.
Flickable {
    id: root

    property var bars: []
    readonly property int maxCount: bars.reduce((m, b) => Math.max(m, b.count), 0)
    readonly property real slot: bars.length >= 22 ? 36 : Math.max(28, width / Math.max(1, bars.length))

    implicitHeight: 120
    contentWidth: Math.max(width, slot * bars.length)
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    interactive: contentWidth > width
    clip: true
    ScrollBar.horizontal: ScrollBar {
        policy: root.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
    }

    Row {
        height: root.height
        Repeater {
            model: root.bars
            delegate: Item {
                id: slot
                required property var modelData
                required property int index
                objectName: "bar" + index
                width: root.slot
                height: root.height

                readonly property real area: height - 36
                Label {
                    objectName: "barCount"
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: bar.y - height - 1
                    text: slot.modelData.count
                    font.pixelSize: 11
                }
                Rectangle {
                    id: bar
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(24, slot.width * 0.6)
                    height: root.maxCount > 0 ? Math.max(1, slot.area * slot.modelData.count / root.maxCount) : 0
                    y: 16 + slot.area - height
                    radius: 2
                    color: Theme.primary
                    HoverHandler {
                        id: hover
                    }
                    ToolTip.visible: hover.hovered
                    ToolTip.text: slot.modelData.label + ": " + slot.modelData.count
                }
                Label {
                    objectName: "barLabel"
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 16 + slot.area + 3
                    width: slot.width
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    text: slot.modelData.label
                    font.pixelSize: 10
                    color: slot.Material.secondaryTextColor
                }
            }
        }
    }
}
