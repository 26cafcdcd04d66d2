pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// Several-choice chips, one per label: chip i is selected when flags[i] is true. A click (or
// Space) emits select(index, new state); the owner changes the flags. Centred lines 3 apart
// both ways, 3 below the top; `balanced` spreads the chips over the fewest lines evenly.
Item {
    id: root

    required property var labels
    property var flags: []
    property bool balanced: false
    // The label's font; the chip's own when not set.
    property font labelFont: Qt.font({ pixelSize: 14 })

    signal select(int index, bool state)

    implicitHeight: (balanced ? wrap.implicitHeight : flow.implicitHeight) + 3
    width: parent ? parent.width : 360

    // Read once for all chips.
    readonly property color textColor: Material.foreground
    readonly property color chosenTextColor: Theme.textOn(Theme.primary)

    // A light chip (a rectangle, a text, two handlers): lists of 316 chips are made at once.
    component Chip: Rectangle {
        id: chip

        required property int index
        required property string modelData
        readonly property bool chosen: root.flags[index] === true
        readonly property string text: modelData

        function toggle() {
            root.select(index, !chosen);
        }

        objectName: "chip_" + modelData
        implicitHeight: 30
        implicitWidth: label.implicitWidth + 24
        width: implicitWidth
        height: implicitHeight
        radius: 6
        activeFocusOnTab: true
        color: chip.chosen ? Theme.primary
                           : (Theme.dark ? Qt.rgba(1, 1, 1, hover.hovered ? 0.18 : 0.12)
                                         : Qt.rgba(0, 0, 0, hover.hovered ? 0.12 : 0.08))
        border.width: chip.activeFocus ? 2 : 0
        border.color: Theme.accent
        Accessible.role: Accessible.CheckBox
        Accessible.name: modelData
        Accessible.checked: chosen
        Accessible.onToggleAction: toggle()
        Accessible.onPressAction: toggle()
        Keys.onSpacePressed: toggle()

        Text {
            id: label
            anchors.centerIn: parent
            text: chip.modelData
            font: root.labelFont
            color: chip.chosen ? root.chosenTextColor : root.textColor
        }
        HoverHandler {
            id: hover
            cursorShape: Qt.PointingHandCursor
        }
        TapHandler {
            onTapped: chip.toggle()
        }
    }

    CenteredWrap {
        id: wrap
        y: 3
        visible: root.balanced
        width: root.width
        spacing: 3

        Repeater {
            model: root.balanced ? root.labels : []
            Chip {}
        }
    }

    Item {
        y: 3
        visible: !root.balanced
        width: root.width
        height: flow.implicitHeight

        Flow {
            id: flow
            width: parent.width
            spacing: 3
            // Each line centred: Flow has no centring, so the block is as wide as its widest line.
            x: Math.max(0, (parent.width - childrenRect.width) / 2)

            Repeater {
                model: root.balanced ? [] : root.labels
                Chip {}
            }
        }
    }
}
