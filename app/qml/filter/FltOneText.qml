import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelto.App

// A sort step: nothing to edit. On arrival the node gets its seed {"rs"} and is reported.
RowLayout {
    id: root

    required property var node

    signal report(var node)

    spacing: 8

    Component.onCompleted: {
        root.node.p = FilterFields.modRandom(root.node.p);
        root.report(root.node);
    }

    Icon {
        name: "swap"
        size: 20
        rotation: 90
    }
    Label {
        text: root.node.i ? root.node.i.t : ""
        font.pixelSize: 16
        font.weight: Font.Medium
        Layout.fillWidth: true
    }
}
