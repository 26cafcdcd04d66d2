pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// "自由选注": four rows, 顺序取 first ~ last 行, 奇序取, 偶序取 and 随机取 count 行; only the chosen
// row's fields take input. "确定" (or Enter) reports picked(code, first, last) as the
// controller reads them and closes; "取消" and Esc close without a pick; a click outside does
// nothing.
Dialog {
    id: root

    property int lineCount: 0
    readonly property SelectController controller: SelectController {}

    signal picked(int code, int first, int last)

    function confirm() {
        const p = controller.pick();
        root.picked(p[0], p[1], p[2]);
        root.close();
    }

    Component.onCompleted: controller.def(lineCount)

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.accent
    modal: true
    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.45)
    }
    focus: true
    anchors.centerIn: Overlay.overlay
    title: "自由选注"
    closePolicy: Popup.CloseOnEscape

    // A number field bound to one of the controller's texts.
    component Field: TextField {
        required property SelectController target
        required property string key
        Layout.preferredWidth: 72
        horizontalAlignment: TextInput.AlignHCenter
        inputMethodHints: Qt.ImhDigitsOnly
        text: target[key]
        onTextEdited: target[key] = text
    }

    contentItem: GridLayout {
        columns: 5
        columnSpacing: 6
        ButtonGroup {
            id: rows
        }

        RadioButton {
            objectName: "row9"
            text: "顺序取"
            ButtonGroup.group: rows
            checked: root.controller.choice === 9
            onClicked: root.controller.choice = 9
        }
        Field {
            objectName: "min9"
            target: root.controller
            onAccepted: root.confirm()
            key: "controller1Min"
            enabled: root.controller.choice === 9
        }
        Label {
            text: "~"
        }
        Field {
            objectName: "max9"
            target: root.controller
            onAccepted: root.confirm()
            key: "controller1Max"
            enabled: root.controller.choice === 9
        }
        Label {
            text: "行"
        }

        RadioButton {
            objectName: "row11"
            text: "奇序取"
            ButtonGroup.group: rows
            checked: root.controller.choice === 11
            onClicked: root.controller.choice = 11
        }
        Field {
            objectName: "min11"
            target: root.controller
            onAccepted: root.confirm()
            key: "controller2Min"
            enabled: root.controller.choice === 11
        }
        Label {
            text: "~"
        }
        Field {
            objectName: "max11"
            target: root.controller
            onAccepted: root.confirm()
            key: "controller2Max"
            enabled: root.controller.choice === 11
        }
        Label {
            text: "行"
        }

        RadioButton {
            objectName: "row12"
            text: "偶序取"
            ButtonGroup.group: rows
            checked: root.controller.choice === 12
            onClicked: root.controller.choice = 12
        }
        Field {
            objectName: "min12"
            target: root.controller
            onAccepted: root.confirm()
            key: "controller3Min"
            enabled: root.controller.choice === 12
        }
        Label {
            text: "~"
        }
        Field {
            objectName: "max12"
            target: root.controller
            onAccepted: root.confirm()
            key: "controller3Max"
            enabled: root.controller.choice === 12
        }
        Label {
            text: "行"
        }

        RadioButton {
            objectName: "row10"
            text: "随机取"
            ButtonGroup.group: rows
            checked: root.controller.choice === 10
            onClicked: root.controller.choice = 10
        }
        Field {
            objectName: "count10"
            target: root.controller
            onAccepted: root.confirm()
            key: "controller4"
            enabled: root.controller.choice === 10
        }
        Label {
            text: "行"
            Layout.columnSpan: 3
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "cancelButton"
            text: "取消"
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            onClicked: root.close()
        }
        Button {
            objectName: "okButton"
            text: "确定"
            flat: true
            onClicked: root.confirm()
        }
    }
}
