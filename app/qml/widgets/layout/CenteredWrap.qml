import QtQuick

// Its children in lines that wrap at its width, `spacing` apart both ways, as a centred
// block whose lines are balanced: the block is only as wide as the lines need to be about
// equally long.
Item {
    id: root

    default property alias content: flow.data
    property real spacing: 15
    // The items' widths in one line, and the widest item.
    readonly property real _natural: {
        let sum = 0, widest = 0, count = 0;
        for (let i = 0; i < flow.children.length; ++i) {
            const c = flow.children[i];
            if (!c.visible || c.implicitWidth <= 0)
                continue;
            sum += c.implicitWidth;
            widest = Math.max(widest, c.implicitWidth);
            ++count;
        }
        _widest = widest;
        return count > 0 ? sum + spacing * (count - 1) : 0;
    }
    property real _widest: 0
    readonly property int _lines: width > 0 ? Math.max(1, Math.ceil(_natural / width)) : 1

    width: parent ? parent.width : 360
    implicitHeight: flow.implicitHeight

    Flow {
        id: flow
        width: Math.min(root.width, Math.ceil(root._natural / root._lines) + (root._lines > 1 ? root._widest : 0))
        x: Math.max(0, (root.width - flow.childrenRect.width) / 2)
        spacing: root.spacing
    }
}
