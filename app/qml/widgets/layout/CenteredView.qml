import QtQuick

// The content at most 720 wide, centred at the top.
Item {
    id: root

    default property alias content: column.data
    property alias spacing: column.spacing

    width: parent ? parent.width : 720
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: Math.min(root.width, 720)
        x: (root.width - width) / 2
    }
}
