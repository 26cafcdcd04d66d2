pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// The zone editor: one chip per scheme (the shown one selected), a divider, one chip per zone
// of the shown scheme and the keep/delete switch. The record lives in ZoneController.
Column {
    id: root

    required property ParamsController contract
    readonly property ZoneController controller: ctl

    width: parent ? parent.width : 400
    spacing: 6

    ZoneController {
        id: ctl
        contract: root.contract
    }

    ChoiceChipList {
        objectName: "schemes"
        width: root.width
        labels: ctl.zones
        flags: ctl.zones.map((title, k) => k === ctl.zoneIndex)
        onSelect: index => ctl.onChangeZone(index)
    }

    MenuSeparator {
        width: root.width
    }

    ChoiceChipList {
        objectName: "zones"
        width: root.width
        labels: ctl.classes
        flags: ctl.checks
        onSelect: (index, state) => ctl.onValueChanged(index, state)
    }

    KeepDeleteWidget {
        width: root.width
        value: ctl.deleting
        onChosen: value => ctl.onKeepChange(value)
    }
}
