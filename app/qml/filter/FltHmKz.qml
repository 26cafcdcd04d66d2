pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelto.App

// The code extension: a count chosen from the module's values. Written (and reported) only
// when the count is above 0, on arrival and on each choice.
RowLayout {
    id: root

    required property var node
    property var config
    readonly property var _vt: FilterFields.vtConfig(root.config)
    property int _n: 1
    property alias box: box

    signal report(var node)

    function apply() {
        if (root._n <= 0)
            return;
        root.node.p = { "n": root._n };
        root.report(root.node);
    }

    spacing: 6

    Component.onCompleted: {
        root._n = FilterFields.modHmKz(root.node.p).n;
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
}
