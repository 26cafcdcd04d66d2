import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelto.App

// Keep the n-th to the x-th ticket of the list: "第" n ~ x "注". A node without parameters
// gets 1~9 and is reported once; otherwise only the editor's reports write the node.
RowLayout {
    id: root

    required property var node
    property real rangeWidth: 180
    property var _range: ({ "n": 1, "x": 9 })
    property alias editor: editor

    signal report(var node)

    spacing: 6

    Component.onCompleted: {
        const p = root.node.p;
        if (p === null || p === undefined || typeof p !== "object") {
            root.node.p = { "n": 1, "x": 9 };
            root.report(root.node);
        }
        root._range = { "n": root.node.p.n ?? 0, "x": root.node.p.x ?? 0 };
        editor.active = true;
    }

    Label {
        text: root.node.i ? root.node.i.t : ""
        font.pixelSize: 16
        font.weight: Font.Medium
        Layout.fillWidth: true
    }
    Label {
        text: "第"
    }
    Loader {
        id: editor
        active: false
        Layout.preferredWidth: root.rangeWidth
        sourceComponent: FltRange {
            id: rangeEditor
            range: root._range
            onEdited: {
                root.node.p = { "n": rangeEditor.range.n, "x": rangeEditor.range.x };
                root.report(root.node);
            }
        }
    }
    Label {
        text: "注"
    }
}
