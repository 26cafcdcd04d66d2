pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// "机选" (asks how many random tickets, 5 offered; Enter confirms) and "添加选号" of a
// selection model. A page that asks in its own way sets `asksRandom` and handles
// randomRequested().
Row {
    id: root

    required property QtObject model
    property bool asksRandom: false

    signal randomRequested

    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    spacing: 12

    Button {
        objectName: "randomButton"
        text: "机选"
        enabled: root.model.ready
        ToolTip.visible: hovered
        ToolTip.delay: 600
        ToolTip.text: "机选若干注单式号码"
        onClicked: {
            if (root.asksRandom) {
                root.randomRequested();
                return;
            }
            Helpers.showIntInputBox(root, n => root.model.randomCode(n), {
                "title": "请输入机选注数",
                "value": 5
            });
        }
    }

    Button {
        objectName: "addButton"
        text: "添加选号"
        highlighted: true
        enabled: root.model.ready
        ToolTip.visible: hovered
        ToolTip.delay: 600
        ToolTip.text: "把当前选号加入号码列表"
        onClicked: root.model.addCurrent()
    }
}
