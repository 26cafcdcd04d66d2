import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelto.App

// The line of a kind-0 condition: its range by the module's named steps, and the
// participation tick box while the group's tolerance is on. A node without parameters takes
// the configuration's default range and reports it at once.
RowLayout {
    id: root

    required property var node
    property var config
    property bool tolerance: false
    readonly property var _config: FilterFields.twoIntConfig(root.config)
    property alias dropdown: dropdown

    signal edited(var range)
    signal tolerate(bool on)

    spacing: 4

    Component.onCompleted: {
        if (root.node.p === null || root.node.p === undefined)
            root.edited(root._config.r);
    }

    DropdownTwoInt {
        id: dropdown
        Layout.fillWidth: true
        title: root.node.i ? root.node.i.t : ""
        range: root.node.p ?? root._config.r
        texts: root._config.t
        onEdited: range => root.edited(range)
    }
    CheckBox {
        objectName: "tolerant"
        visible: root.tolerance
        checkable: false
        checked: root.node.e ? root.node.e.c === true : false
        onClicked: root.tolerate(!checked)
        ToolTip.visible: hovered
        ToolTip.delay: 600
        ToolTip.text: "参与组内容错"
    }
}
