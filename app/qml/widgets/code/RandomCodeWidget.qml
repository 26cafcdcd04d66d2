pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The questions of the keno random pick: "机选注数", "已选号码中机选" (only when offered) and
// "设置胆码" with the banker ticket field. changed(answer) reports {count, within, bankers} when
// first shown and after every change; the count is 5 when the text is not a whole number, the
// bankers empty while "设置胆码" is off. accepted() is Enter in the count field.
ColumnLayout {
    id: root

    property int game: Games.IdKl8
    property int count: 5
    property bool allowWithin: false
    readonly property alias countField: countField
    readonly property var answer: ({
            count: /^\s*[-+]?\d+\s*$/.test(countField.text) ? parseInt(countField.text, 10) : 5,
            within: root.allowWithin && withinSwitch.checked,
            bankers: bankerSwitch.checked ? bankerField.text : ""
        })

    signal changed(var answer)
    signal accepted

    spacing: 0
    onAnswerChanged: changed(answer)
    Component.onCompleted: changed(answer)

    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 12
        spacing: 12
        Label {
            text: "机选注数"
        }
        TextField {
            id: countField
            objectName: "randomCount"
            Layout.fillWidth: true
            focus: true
            horizontalAlignment: TextInput.AlignHCenter
            inputMethodHints: Qt.ImhDigitsOnly
            selectByMouse: true
            text: String(root.count)
            Accessible.name: "机选注数"
            onAccepted: root.accepted()
        }
    }

    SwitchRow {
        id: withinSwitch
        objectName: "withinSwitch"
        Layout.fillWidth: true
        visible: root.allowWithin
        leftPadding: 0
        text: "已选号码中机选"
    }

    SwitchRow {
        id: bankerSwitch
        objectName: "bankerSwitch"
        Layout.fillWidth: true
        leftPadding: 0
        text: "设置胆码"
    }

    CodeTextFieldPicker {
        id: bankerPicker
        objectName: "bankerField"
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 8
        visible: bankerSwitch.checked
        game: root.game
        hintText: "请输入号码"
        onChanged: t => bankerField.text = t
    }

    // The banker text, kept while the switch is off.
    QtObject {
        id: bankerField
        property string text
    }
}
