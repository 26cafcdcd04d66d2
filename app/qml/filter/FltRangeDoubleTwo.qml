import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelto.App

// A real match range and fault range ({e, s}, edited in place) in one list line: one row
// filling the width when the window is at least 600 wide, two rows below.
ItemDelegate {
    id: root

    required property var range
    property string firstLabel: "匹配范围"
    property string secondLabel: "容错范围"
    readonly property bool wide: (root.Window.window ? root.Window.window.width : 600) >= 600

    signal edited

    width: parent ? parent.width : implicitWidth
    hoverEnabled: false
    focusPolicy: Qt.NoFocus

    contentItem: GridLayout {
        columns: root.wide ? 5 : 2
        columnSpacing: 4
        rowSpacing: 0

        Label {
            text: root.firstLabel
        }
        FltRangeDouble {
            objectName: "firstRange"
            range: root.range.e
            Layout.fillWidth: true
            onEdited: root.edited()
        }
        Item {
            visible: root.wide
            implicitWidth: 9
        }
        Label {
            text: root.secondLabel
        }
        FltRangeDouble {
            objectName: "secondRange"
            range: root.range.s
            Layout.fillWidth: true
            onEdited: root.edited()
        }
    }
}
