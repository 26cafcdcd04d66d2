pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The competitive-football page's action sheet "全清 / 复制 / 粘贴 / 分享 / 修改号码 / 奖金优化";
// Esc closes it.
Drawer {
    id: root

    signal clearRequested
    signal copyRequested
    signal pasteRequested
    signal shareRequested
    signal editRequested
    signal bonusRequested

    objectName: "actionSheet"
    edge: Qt.BottomEdge
    width: Overlay.overlay ? Overlay.overlay.width : 800
    height: column.implicitHeight + 9
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.accent: Theme.accent

    background: Rectangle {
        color: Theme.dark ? "#424242" : "#ffffff"
        radius: 21
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 21
            color: parent.color
        }
    }

    Column {
        id: column
        width: root.width
        spacing: 6
        BottomSheetBar {
            anchors.horizontalCenter: parent.horizontalCenter
        }
        CenteredWrap {
            width: column.width
            spacing: 3
            ActionButton {
                objectName: "actClear"
                iconName: "clear"
                label: "全清"
                onClicked: root.clearRequested()
            }
            ActionButton {
                objectName: "actCopy"
                iconName: "copy"
                label: "复制"
                onClicked: root.copyRequested()
            }
            ActionButton {
                objectName: "actPaste"
                iconName: "paste"
                label: "粘贴"
                onClicked: root.pasteRequested()
            }
            ActionButton {
                objectName: "actShare"
                iconName: "link"
                label: "分享"
                onClicked: root.shareRequested()
            }
            ActionButton {
                objectName: "actEdit"
                iconName: "edit"
                label: "修改号码"
                onClicked: root.editRequested()
            }
            ActionButton {
                objectName: "actBonus"
                iconName: "prize"
                label: "奖金优化"
                onClicked: root.bonusRequested()
            }
        }
    }
}
