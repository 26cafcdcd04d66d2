import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelto.App

// The random pick: a count of tickets with the seed it had when the line came on screen. An
// emptied field counts 1; a count below 1 is refused with a notification and not written.
RowLayout {
    id: root

    required property var node
    property int _n: 9
    property var _rs: 0
    property alias field: field

    signal report(var node)

    function apply() {
        if (root._n < 1) {
            Helpers.showNotification(root, "选取注数范围有误");
            return;
        }
        root.node.p = { "n": root._n, "rs": root._rs };
        root.report(root.node);
    }

    spacing: 6

    Component.onCompleted: {
        const record = FilterFields.modSjZs(root.node.p, false);
        root._n = record.n;
        root._rs = record.rs;
        field.text = String(record.n);
        apply();
    }

    Label {
        text: root.node.i ? root.node.i.t : ""
        font.pixelSize: 16
        font.weight: Font.Medium
        Layout.fillWidth: true
    }
    TextField {
        id: field
        objectName: "countField"
        Layout.preferredWidth: 96
        horizontalAlignment: Text.AlignHCenter
        inputMethodHints: Qt.ImhDigitsOnly
        selectByMouse: true
        onTextEdited: {
            const t = text.trim();
            root._n = t === "" || !/^[+-]?\d+$/.test(t) ? 1 : FilterFields.readInt(t);
            root.apply();
        }
    }
    Label {
        text: "注"
    }
}
