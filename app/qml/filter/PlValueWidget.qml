pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The "赔率数值" editor: the position mode, the matches (sixteen quick picks and one chip per
// match), the odds range, the occurrence range and the keep/delete switch. The record and the
// chips' marks live in PlValueController.
Column {
    id: root

    required property ParamsController contract
    readonly property PlValueController controller: ctl

    width: parent ? parent.width : 400
    spacing: 6

    PlValueController {
        id: ctl
        contract: root.contract
    }

    ZxUnreadableTip {
        visible: ctl.unreadable
    }
    PxTypeWidget {
        objectName: "pxType"
        width: root.width
        value: ctl.mode
        onChosen: value => ctl.onPxTypeChange(value)
    }
    EditorHeading {
        text: "⑵ 选择场次"
    }
    CenteredWrap {
        objectName: "quickPicks"
        width: root.width
        spacing: 3

        Repeater {
            model: ctl.quickPicks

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
                Accessible.onPressAction: ctl.checkFun(pick.modelData)
                Keys.onSpacePressed: ctl.checkFun(pick.modelData)
                Keys.onReturnPressed: ctl.checkFun(pick.modelData)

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
                    onTapped: ctl.checkFun(pick.modelData)
                }
            }
        }
    }
    ChoiceChipList {
        objectName: "matches"
        width: root.width
        labels: ctl.title
        flags: ctl.check
        onSelect: (index, state) => ctl.onCheckChanged(index, state)
    }
    EditorHeading {
        text: "⑶ 赔率范围"
    }
    Repeater {
        model: [ctl.generation]

        FltRangeDouble {
            id: odds
            required property int modelData
            objectName: "oddsRange"
            width: root.width
            range: Object.assign({}, ctl.oddsRange)
            onEdited: {
                if (ctl && odds.modelData === ctl.generation)
                    ctl.setOddsRange(odds.range.n, odds.range.x);
            }
        }
    }
    EditorHeading {
        text: "⑷ 出现次数"
    }
    Repeater {
        model: [ctl.generation]

        FltRangeInt {
            id: count
            required property int modelData
            objectName: "countRange"
            width: root.width
            range: Object.assign({}, ctl.countRange)
            onEdited: {
                if (ctl && count.modelData === ctl.generation)
                    ctl.setCountRange(count.range.n, count.range.x);
            }
        }
    }
    KeepDeleteWidget {
        width: root.width
        value: ctl.deleting
        onChosen: value => ctl.onKeepChange(value)
    }
}
