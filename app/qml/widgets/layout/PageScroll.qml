pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls

// The scrolling body of a page: a column at most `maxWidth` wide, centred. It scrolls to keep
// the item that the keyboard moved the focus to in view, and Page Up and Page Down move it.
Flickable {
    id: root

    default property alias content: column.data
    property real maxWidth: 720
    property real sideMargin: 12
    property alias spacing: column.spacing

    contentWidth: width
    contentHeight: column.implicitHeight
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    ScrollBar.vertical: ScrollBar {}

    function scrollBy(dy) {
        contentY = Math.max(0, Math.min(contentHeight - height, contentY + dy));
    }

    // Scrolls the focused item into view when it lies inside this page.
    function reveal(item) {
        if (!item || contentHeight <= height)
            return;
        let p = item;
        while (p && p !== column)
            p = p.parent;
        if (!p)
            return;
        const top = item.mapToItem(column, 0, 0).y;
        const bottom = top + item.height;
        if (top < contentY)
            contentY = Math.max(0, top - 8);
        else if (bottom > contentY + height)
            contentY = Math.min(contentHeight - height, bottom - height + 8);
    }

    // True when the focus reached `item` by the keyboard (Tab, Backtab, a shortcut). A control
    // focused as the page opens, by a click or as a popup closes is not scrolled to, so a page
    // opens at its top; an item without a reason (not a control) is.
    function keyboardFocused(item) {
        const reason = item ? item.focusReason : undefined;
        return reason === undefined || reason === Qt.TabFocusReason || reason === Qt.BacktabFocusReason
            || reason === Qt.ShortcutFocusReason;
    }

    Connections {
        target: root.Window.window
        function onActiveFocusItemChanged() {
            const item = root.Window.activeFocusItem;
            if (root.keyboardFocused(item))
                root.reveal(item);
        }
    }

    Shortcut {
        sequence: StandardKey.MoveToNextPage
        enabled: root.visible
        onActivated: root.scrollBy(root.height * 0.9)
    }
    Shortcut {
        sequence: StandardKey.MoveToPreviousPage
        enabled: root.visible
        onActivated: root.scrollBy(-root.height * 0.9)
    }

    Column {
        id: column
        width: Math.min(root.width - 2 * root.sideMargin, root.maxWidth)
        x: (root.width - width) / 2
        spacing: 8
    }
}
