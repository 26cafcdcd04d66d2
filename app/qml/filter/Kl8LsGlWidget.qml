pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// The one-zone past-draw filter (keno, digit games, 5-of-15): the draws to compare with, the
// accepted hit counts, how many draws must count, and the keep/delete switch. The record lives
// in LsGlController; "默认设置" changes only it, OK alone writes the node.
Column {
    id: root

    required property ParamsController contract
    readonly property LsGlController controller: ctl

    width: parent ? parent.width : 400
    spacing: 6

    LsGlController {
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
        ChoiceChipList {
            objectName: "counts"
            width: root.width
            labels: ctl.texts
            flags: ctl.check
            onSelect: (index, state) => ctl.onValueChanged(index, state)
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
