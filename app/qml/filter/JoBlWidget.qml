pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// The ratio editor: clear/invert/select all, one chip per item (allowed ones filled) and the
// keep/delete switch. The record lives in JoBlController.
Column {
    id: root

    required property ParamsController contract
    readonly property JoBlController controller: ctl

    width: parent ? parent.width : 400
    spacing: 6

    JoBlController {
        id: ctl
        contract: root.contract
    }

    CheckButtonWidget {
        onClear: ctl.checkClear()
        onInvert: ctl.checkInverse()
        onSelectAll: ctl.checkAll()
    }

    Item {
        width: root.width
        height: flow.implicitHeight

        Flow {
            id: flow
            objectName: "items"
            width: parent.width
            spacing: 3
            x: Math.max(0, (parent.width - childrenRect.width) / 2)

            Repeater {
                model: ctl.labels

                Rectangle {
                    id: chip
                    required property int index
                    required property string modelData
                    readonly property bool chosen: ctl.checks[index] === true

                    function toggle() {
                        ctl.onValueChanged(index, !chosen);
                    }

                    objectName: "chip_" + modelData
                    implicitWidth: (ctl.ratios ? 24 : Math.max(24, label.implicitWidth)) + 16
                    implicitHeight: 30
                    width: implicitWidth
                    height: implicitHeight
                    radius: 1.5
                    color: chosen ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 130 / 255)
                                  : (Theme.dark ? Qt.rgba(1, 1, 1, 0.1) : Qt.rgba(0, 0, 0, 0.07))
                    border.width: activeFocus ? 2 : 0
                    border.color: Theme.accent
                    activeFocusOnTab: true
                    Accessible.role: Accessible.CheckBox
                    Accessible.name: modelData
                    Accessible.checked: chosen
                    Accessible.onToggleAction: toggle()
                    Keys.onSpacePressed: toggle()

                    Label {
                        id: label
                        anchors.centerIn: parent
                        width: ctl.ratios ? 24 : implicitWidth
                        horizontalAlignment: Text.AlignHCenter
                        text: chip.modelData
                    }
                    TapHandler {
                        onTapped: chip.toggle()
                    }
                    HoverHandler {
                        cursorShape: Qt.PointingHandCursor
                    }
                }
            }
        }
    }

    KeepDeleteWidget {
        width: root.width
        value: ctl.deleting
        onChosen: value => ctl.onKeepChange(value)
    }
}
