pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The position checker: the quick picks in balanced centred lines, then one chip per position
// "1".."count". It takes `value` once, when it comes on screen, and reports every change with
// edited(list of chosen positions, ascending).
Column {
    id: root

    required property int count
    required property var value
    property var quickPicks: []
    readonly property CcCheckModel model: checker

    signal edited(var value)

    width: parent ? parent.width : 400
    spacing: 6

    CcCheckModel {
        id: checker
        onEdited: value => root.edited(value)
    }
    Component.onCompleted: {
        checker.count = root.count;
        checker.value = root.value ?? [];
    }

    CenteredWrap {
        objectName: "quickPicks"
        visible: root.quickPicks.length > 0
        width: root.width
        spacing: 3

        Repeater {
            model: root.quickPicks

            Rectangle {
                id: pick
                required property string modelData
                objectName: "pick_" + modelData
                implicitWidth: Math.max(30, label.implicitWidth + 8) + 12
                implicitHeight: 30
                width: implicitWidth
                height: implicitHeight
                radius: 6
                color: hover.hovered ? (Theme.dark ? Qt.rgba(1, 1, 1, 0.08) : Qt.rgba(0, 0, 0, 0.06)) : "transparent"
                border.width: pick.activeFocus ? 2 : 1
                border.color: pick.activeFocus ? Theme.accent : (Theme.dark ? "#616161" : "#d0d0d0")
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: modelData
                Accessible.onPressAction: checker.pick(pick.modelData)
                Keys.onSpacePressed: checker.pick(pick.modelData)

                Text {
                    id: label
                    anchors.centerIn: parent
                    width: Math.max(30, implicitWidth)
                    horizontalAlignment: Text.AlignHCenter
                    text: pick.modelData
                    font.pixelSize: 13
                    color: Theme.primary
                }
                HoverHandler {
                    id: hover
                    cursorShape: Qt.PointingHandCursor
                }
                TapHandler {
                    onTapped: checker.pick(pick.modelData)
                }
            }
        }
    }

    ChoiceChipList {
        objectName: "positions"
        width: root.width
        labels: checker.titles
        flags: checker.flags
        onSelect: (index, state) => checker.tap(index, state)
    }
}
