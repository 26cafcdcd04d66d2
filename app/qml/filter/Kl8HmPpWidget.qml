pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// The one-zone number-matching editor (keno, 7-of-30, 5-of-15; Kl8LhJjWidget for the keno
// gaps): the numbers with clear/invert/select all, the accepted counts and the keep/delete
// switch. The record lives in Kl8HmPpController.
Column {
    id: root

    required property ParamsController contract
    property string pickTitle: "⑴ 选择匹配号码"
    property string countTitle: "⑵ 设置命中个数"
    property bool circle: true
    readonly property Kl8HmPpController controller: ctl

    width: parent ? parent.width : 400
    spacing: 6

    Kl8HmPpController {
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
            text: root.pickTitle
        }
        CheckButtonWidget {
            objectName: "zoneButtons"
            onClear: ctl.checkClear()
            onInvert: ctl.checkInverse()
            onSelectAll: ctl.checkAll()
        }
        Item {
            width: root.width
            height: balls.implicitHeight

            DwCodeItem {
                id: balls
                objectName: "numbers"
                width: Math.min(root.width, values.length * (size + 3))
                x: Math.max(0, (root.width - width) / 2)
                circle: root.circle
                values: ctl.values
                texts: ctl.texts
                selected: ctl.checkCode
                onPicked: (index, flag) => ctl.onValueCodeChanged(index, flag)
            }
        }
        EditorHeading {
            text: root.countTitle
        }
        ChoiceChipList {
            objectName: "counts"
            width: root.width
            labels: ctl.countTexts
            flags: ctl.check
            onSelect: (index, state) => ctl.onValueChanged(index, state)
        }
        KeepDeleteWidget {
            width: root.width
            value: ctl.deleting
            onChosen: value => ctl.onKeepChange(value)
        }
    }
}
