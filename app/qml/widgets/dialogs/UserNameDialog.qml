pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// "用户名": a clearable field holding the current name; "修改" (or Enter) stores the text as the
// user name (an empty one too, which then reads as the default name); "取消", Esc and a click
// outside change nothing.
Dialog {
    id: root

    signal done

    title: "用户名"
    // A popup takes its style from the window; the program's theme is applied here too.
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.accent
    modal: true
    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.45)
    }
    focus: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(420, (Overlay.overlay ? Overlay.overlay.width : 460) - 48)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    function save() {
        Settings.user = field.text;
        close();
    }

    onClosed: done()

    contentItem: Column {
        spacing: 6

        TextField {
            id: field
            objectName: "userField"
            width: parent.width
            focus: true
            placeholderText: "请输入用户名"
            rightPadding: clear.width + 4
            // Copied once: a binding would put the stored name back over what the user types
            // whenever the settings model reports any change (it has one change signal).
            Component.onCompleted: {
                text = Settings.user;
                selectAll();
            }
            onAccepted: root.save()

            ToolButton {
                id: clear
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: field.text !== ""
                focusPolicy: Qt.NoFocus
                contentItem: Icon {
                    name: "clear"
                    size: 18
                    color: root.Material.hintTextColor
                }
                ToolTip.visible: hovered
                ToolTip.text: "清除"
                onClicked: {
                    field.clear();
                    field.forceActiveFocus();
                }
            }
        }

        Label {
            text: "保存文件或分享号码时使用"
            font.pixelSize: 12
            color: root.Material.hintTextColor
        }
    }

    footer: DialogButtonBox {
        Button {
            text: "取消"
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "saveButton"
            text: "修改"
            flat: true
            onClicked: root.save()
        }
    }
}
