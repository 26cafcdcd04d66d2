import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The middle of a range row: " ~ " without a label, else "≤ label ≤" with the label centred in
// a box 105 wide (at least 105 with `minimumBox`).
RowLayout {
    id: root

    property string label
    property bool minimumBox: false

    spacing: 2

    Label {
        visible: root.label === ""
        text: " ~ "
        font.pixelSize: 16
        font.weight: Font.Medium
    }
    Label {
        visible: root.label !== ""
        text: "≤"
        font.pixelSize: 12
    }
    Label {
        visible: root.label !== ""
        text: root.label
        font.pixelSize: 16
        font.weight: Font.Medium
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        Layout.preferredWidth: root.minimumBox ? Math.max(105, implicitWidth) : 105
    }
    Label {
        visible: root.label !== ""
        text: "≤"
        font.pixelSize: 12
    }
}
