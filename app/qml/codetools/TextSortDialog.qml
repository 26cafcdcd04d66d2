pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// "选择排序": 字符(升序) (6), 字符(降序) (7) or 乱序 (8); a choice reports picked(code) and closes.
// A click outside does not close it; Esc does, as "取消".
Dialog {
    id: root

    signal picked(int code)

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.accent
    modal: true
    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.45)
    }
    focus: true
    anchors.centerIn: Overlay.overlay
    width: 280
    title: "选择排序"
    closePolicy: Popup.CloseOnEscape

    contentItem: Column {
        focus: true
        Repeater {
            model: [{code: 6, icon: "↑", text: "字符(升序)"}, {code: 7, icon: "↓", text: "字符(降序)"},
                {code: 8, icon: "⤮", text: "乱序"}]
            delegate: ItemDelegate {
                required property var modelData
                required property int index
                objectName: "sort" + modelData.code
                width: parent ? parent.width : 200
                focus: index === 0
                text: modelData.icon + "   " + modelData.text
                onClicked: {
                    root.picked(modelData.code);
                    root.close();
                }
                Keys.onReturnPressed: clicked()
            }
        }
    }
}
