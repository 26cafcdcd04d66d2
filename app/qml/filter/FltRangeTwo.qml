import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelto.App

// A match range and a fault range ({e, s}, both edited in place): one row when the window is
// at least 600 wide, two rows below.
GridLayout {
    id: root

    required property var error
    property string firstLabel: "超匹配"
    property string secondLabel: "超容错"
    readonly property bool wide: (root.Window.window ? root.Window.window.width : 600) >= 600

    signal edited

    columns: wide ? 5 : 2
    columnSpacing: 4
    rowSpacing: 0

    Label {
        text: root.firstLabel
    }
    FltRange {
        objectName: "firstRange"
        range: root.error.e
        Layout.preferredWidth: root.wide ? 150 : -1
        Layout.fillWidth: !root.wide
        onEdited: root.edited()
    }
    Item {
        visible: root.wide
        implicitWidth: 9
    }
    Label {
        text: root.secondLabel
    }
    FltRange {
        objectName: "secondRange"
        range: root.error.s
        Layout.preferredWidth: root.wide ? 150 : -1
        Layout.fillWidth: !root.wide
        onEdited: root.edited()
    }
}
