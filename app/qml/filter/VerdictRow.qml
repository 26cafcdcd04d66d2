pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// One node of a check's verdict tree. A group: its title, the range text in small type and the
// verdict mark; a click folds or unfolds it. A condition: an icon (grey when it keeps the
// ticket, red when it filters it; its shape marks a tolerant condition), "title = value", the
// range or note below, the mark and a divider. A missing node reads "💣💣💣".
Item {
    id: root

    required property TreeView treeView
    required property bool isTreeNode
    required property bool expanded
    required property bool hasChildren
    required property int depth
    required property int row
    required property string title
    required property string value
    required property string range
    required property bool keep
    required property bool tolerant
    required property bool isGroup
    required property bool missing

    readonly property string line: title + " = " + value
    readonly property color red: Theme.dark ? "#ef9a9a" : "#d32f2f"
    readonly property color green: Theme.dark ? "#a5d6a7" : "#388e3c"

    function escaped(text) {
        return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
    }

    objectName: "verdict_" + title
    implicitWidth: treeView.width
    implicitHeight: Math.max(36, content.implicitHeight + 8)

    TapHandler {
        enabled: root.hasChildren
        onTapped: root.treeView.toggleExpanded(root.row)
    }

    RowLayout {
        id: content
        x: 8 + root.depth * 9
        width: root.width - x - 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6

        Icon {
            visible: root.hasChildren
            name: root.expanded ? "expandMore" : "chevronRight"
            size: 18
            color: root.Material.secondaryTextColor
        }

        Icon {
            visible: !root.isGroup && !root.missing
            name: root.tolerant ? "sparkle" : "tune"
            size: 18
            color: root.keep ? root.Material.hintTextColor : root.red
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 1

            Label {
                objectName: "nodeTitle"
                Layout.fillWidth: true
                visible: root.isGroup || root.missing
                text: root.title
                font.pixelSize: 15
                font.weight: root.depth === 0 ? Font.Medium : Font.Normal
                elide: Text.ElideRight
            }

            Label {
                objectName: "nodeLine"
                Layout.fillWidth: true
                visible: !root.isGroup && !root.missing
                textFormat: Text.StyledText
                text: root.escaped(root.title) + "<i>&nbsp;=&nbsp;</i><b>" + root.escaped(root.value) + "</b>"
                font.pixelSize: 15
                wrapMode: Text.Wrap
            }

            Label {
                objectName: "nodeRange"
                Layout.fillWidth: true
                visible: text !== ""
                text: root.range
                font.pixelSize: 12
                font.family: "Noto Sans Mono CJK SC"
                color: root.Material.secondaryTextColor
                elide: Text.ElideRight
            }
        }

        IconToolButton {
            objectName: "verdictMark"
            visible: !root.missing
            focusPolicy: Qt.NoFocus
            name: root.keep ? "check" : (root.tolerant ? "clear" : "close")
            color: root.keep ? root.green : root.red
            size: 20
            tip: root.keep ? "保留" : "滤除"
        }
    }

    Rectangle {
        visible: !root.isGroup
        anchors.bottom: parent.bottom
        x: content.x
        width: content.width
        height: 1
        color: root.Material.dividerColor
    }
}
