pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelto.App

// The wheel reduction "中N保C": a count from the module's values with the seed of the node (a
// new one in microseconds when the node has none), and its help.
RowLayout {
    id: root

    required property var node
    property var config
    readonly property var _vt: FilterFields.vtConfig(root.config)
    property int _n: 1
    property var _rs: 0
    property alias box: box

    signal report(var node)

    function apply() {
        if (root._n <= 0)
            return;
        root.node.p = { "n": root._n, "rs": root._rs };
        root.report(root.node);
    }

    spacing: 6

    Component.onCompleted: {
        const record = FilterFields.modSjZs(root.node.p, true);
        root._n = record.n;
        root._rs = record.rs;
        apply();
    }

    Label {
        text: root.node.i ? root.node.i.t : ""
        font.pixelSize: 16
        font.weight: Font.Medium
        Layout.fillWidth: true
    }
    ComboBox {
        id: box
        objectName: "valueBox"
        model: root._vt.t
        currentIndex: root._vt.v.indexOf(root._n)
        onActivated: i => {
            root._n = root._vt.v[i];
            root.apply();
        }
    }
    IconToolButton {
        objectName: "helpButton"
        name: "help"
        tip: "帮助"
        onClicked: Helpers.showMarkdownDialog(root, "## 中N保C\n\n本条件使用随机算法，每次添加条件计算结果是不一致的。")
    }
}
