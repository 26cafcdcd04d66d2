pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// The two-zone past-draw filter (5+2 lotto; SsqLsGlWidget and QxcLsGlWidget recolour it): the
// draws to compare with, the accepted hit counts per zone, how many draws must count, and the
// keep/delete switch. The record lives in DltLsGlController.
Column {
    id: root

    required property ParamsController contract
    property var zoneNames: ["前区", "后区"]
    property var zoneColors: ["#2177d9", "#f5c606"]
    readonly property DltLsGlController controller: ctl

    width: parent ? parent.width : 400
    spacing: 6

    DltLsGlController {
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

        DrawQueryStep {
            width: root.width
            game: root.contract.game
            query: ctl.query
            generation: ctl.generation
        }
        EditorHeading {
            text: "⑵ 计算命中个数"
        }
        Repeater {
            model: 2

            Row {
                id: zone
                required property int index
                readonly property bool front: index === 0
                width: root.width
                spacing: 6

                ZoneMarker {
                    id: marker
                    anchors.verticalCenter: parent.verticalCenter
                    color: root.zoneColors[zone.index]
                    text: root.zoneNames[zone.index]
                }
                ChoiceChipList {
                    objectName: zone.front ? "countsR" : "countsB"
                    width: root.width - marker.width - 6
                    labels: zone.front ? ctl.textsR : ctl.textsB
                    flags: zone.front ? ctl.checkR : ctl.checkB
                    onSelect: (index, state) => zone.front ? ctl.onValueRChanged(index, state)
                                                           : ctl.onValueBChanged(index, state)
                }
            }
        }
        DrawCountStep {
            width: root.width
            range: ctl.range
            generation: ctl.generation
            apply: (n, x) => ctl.setRange(n, x)
        }
        KeepDeleteWidget {
            width: root.width
            value: ctl.deleting
            onChosen: value => ctl.onKeepChange(value)
        }
    }
}
