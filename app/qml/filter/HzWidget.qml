pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The value-set editor: with six or more chips the nine quick picks, the hint when the
// configuration has one, one chip per offered value and the keep/delete switch. The record
// lives in HzController.
Column {
    id: root

    required property ParamsController contract
    readonly property HzController controller: ctl

    width: parent ? parent.width : 400
    spacing: 6

    HzController {
        id: ctl
        contract: root.contract
    }

    CenteredWrap {
        objectName: "quickPicks"
        visible: ctl.quickPicks
        width: root.width
        spacing: 3

        Repeater {
            model: ctl.quickPicks ? [["大", () => ctl.checkBig()], ["小", () => ctl.checkSmall()],
                                     ["奇", () => ctl.checkOdd()], ["偶", () => ctl.checkEven()],
                                     ["质", () => ctl.checkPrime()], ["合", () => ctl.checkComposite()],
                                     ["反", () => ctl.checkInverse()], ["全", () => ctl.checkAll()],
                                     ["清", () => ctl.checkClear()]] : []

            Button {
                id: pick
                required property var modelData
                objectName: "quick_" + modelData[0]
                text: modelData[0]
                flat: true
                padding: 0
                implicitWidth: 36
                implicitHeight: 36
                Material.foreground: Theme.accent
                onClicked: pick.modelData[1]()
            }
        }
    }

    Label {
        objectName: "hint"
        visible: ctl.hasHint
        width: root.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        font.pixelSize: 12
        text: "💡 " + ctl.hint
    }

    ChoiceChipList {
        objectName: "values"
        width: root.width
        labels: ctl.labels
        flags: ctl.checks
        onSelect: (index, state) => ctl.onValueChanged(index, state)
    }

    KeepDeleteWidget {
        width: root.width
        value: ctl.deleting
        onChosen: value => ctl.onKeepChange(value)
    }
}
