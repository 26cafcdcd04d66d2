pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// The two-zone number-matching editor (5+2 lotto; SsqHmPpWidget recolours it): per zone the
// numbers to match with clear/invert/select all, then per zone the accepted hit counts (none
// asked of a zone without numbers, which is left out of the match), and the keep/delete
// switch. The record lives in DltHmPpController; OK is refused while neither zone has numbers.
Column {
    id: root

    required property ParamsController contract
    property var zoneNames: ["前区", "后区"]
    property var zoneColors: ["#2177d9", "#f5c606"]
    readonly property DltHmPpController controller: ctl

    width: parent ? parent.width : 400
    spacing: 6

    DltHmPpController {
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
        spacing: 6
        visible: ctl.configError === ""

        EditorHeading {
            text: "⑴ 选择匹配号码"
        }
        // Said at the top, where OK's refusal is seen.
        Label {
            objectName: "refusal"
            visible: ctl.refusal !== ""
            width: root.width
            horizontalAlignment: Text.AlignHCenter
            text: ctl.refusal
            color: "#f44336"
        }

        Repeater {
            model: 2

            Column {
                id: zone
                required property int index
                readonly property bool front: index === 0
                width: root.width
                spacing: 3

                ZoneMarker {
                    color: root.zoneColors[zone.index]
                    text: root.zoneNames[zone.index]
                }
                CheckButtonWidget {
                    objectName: zone.front ? "zoneButtonsR" : "zoneButtonsB"
                    onClear: zone.front ? ctl.checkClearR() : ctl.checkClearB()
                    onInvert: zone.front ? ctl.checkInverseR() : ctl.checkInverseB()
                    onSelectAll: zone.front ? ctl.checkAllR() : ctl.checkAllB()
                }
                Item {
                    width: root.width
                    height: balls.implicitHeight

                    DwCodeItem {
                        id: balls
                        objectName: zone.front ? "numbersR" : "numbersB"
                        width: Math.min(root.width, values.length * (size + 3))
                        x: Math.max(0, (root.width - width) / 2)
                        values: zone.front ? ctl.valuesR : ctl.valuesB
                        texts: zone.front ? ctl.textsR : ctl.textsB
                        selected: zone.front ? ctl.checkCodeR : ctl.checkCodeB
                        onPicked: (index, flag) => zone.front ? ctl.onValueCodeChangedR(index, flag)
                                                              : ctl.onValueCodeChangedB(index, flag)
                    }
                }
            }
        }

        EditorHeading {
            text: "⑵ 设置命中个数"
        }

        Repeater {
            model: 2

            Column {
                id: counts
                required property int index
                readonly property bool front: index === 0
                width: root.width
                spacing: 3

                readonly property bool matches: counts.front ? ctl.matchesR : ctl.matchesB
                ZoneMarker {
                    color: root.zoneColors[counts.index]
                    text: root.zoneNames[counts.index] + (counts.matches ? "" : "（未选号码，不参与匹配）")
                }
                ChoiceChipList {
                    objectName: counts.front ? "countsR" : "countsB"
                    enabled: counts.matches
                    width: root.width
                    labels: counts.front ? ctl.countTextsR : ctl.countTextsB
                    flags: counts.front ? ctl.checkR : ctl.checkB
                    onSelect: (index, state) => counts.front ? ctl.onValueChangedR(index, state)
                                                             : ctl.onValueChangedB(index, state)
                }
            }
        }

        KeepDeleteWidget {
            width: root.width
            value: ctl.deleting
            onChosen: value => ctl.onKeepChange(value)
        }
    }
}
