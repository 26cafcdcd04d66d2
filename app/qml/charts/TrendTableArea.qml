pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// A painted trend table over one flickable area: the header stays pinned, the issue column
// frozen, and the body scrolls by drag (touch and mouse), the wheel (Shift: sideways) and the
// keys: arrows by a cell, Page Up/Down by a screen, Home/End to the first and the last row.
// `scrollAway` is the height of a bar above the table: it scrolls away as the rows go down and
// comes back whole on any scroll up, the pinned header below it. A click in the table gives it
// the keys.
FocusScope {
    id: root

    property TableModel model: null
    property int variant: 0
    property real available: width
    property int rowLines: 0
    property real scrollAway: 0
    readonly property alias view: view
    readonly property alias flick: flick
    // How far the bar above has scrolled away (0 … scrollAway, never more than the scroll).
    readonly property real barShift: Math.min(_barShift, Math.max(flick.contentY, 0))
    property real _barShift: 0
    property real _lastY: 0

    function scrollTo(x, y) {
        flick.contentX = Math.max(0, Math.min(x, flick.contentWidth - flick.width));
        flick.contentY = Math.max(0, Math.min(y, flick.contentHeight - flick.height));
    }
    function scrollBy(dx, dy) {
        scrollTo(flick.contentX + dx, flick.contentY + dy);
    }

    activeFocusOnTab: true
    Keys.onPressed: event => {
        const cell = view.cellSize;
        const page = Math.max(cell, view.height - view.headerHeight - cell);
        switch (event.key) {
        case Qt.Key_Down: scrollBy(0, cell); break;
        case Qt.Key_Up: scrollBy(0, -cell); break;
        case Qt.Key_Right: scrollBy(cell, 0); break;
        case Qt.Key_Left: scrollBy(-cell, 0); break;
        case Qt.Key_PageDown: scrollBy(0, page); break;
        case Qt.Key_PageUp: scrollBy(0, -page); break;
        case Qt.Key_Home: scrollTo(0, 0); break;
        case Qt.Key_End: scrollTo(flick.contentX, flick.contentHeight); break;
        default: return;
        }
        event.accepted = true;
    }

    TrendTableView {
        id: view
        objectName: "trendTable"
        y: root.scrollAway - root.barShift
        width: root.width
        height: root.height - y
        model: root.model
        variant: root.variant
        available: root.available
        rowLines: root.rowLines
        contentX: flick.contentX
        contentY: Math.max(0, flick.contentY - root.scrollAway)
        background: Theme.dark ? "#303030" : "#fafafa"
        headerColor: Theme.dark ? "#424242" : "#ffffff"
        headerTextColor: Theme.dark ? Qt.rgba(1, 1, 1, 0.7) : Qt.rgba(0, 0, 0, 0.54)
        shadowColor: "black"
    }

    Flickable {
        id: flick
        objectName: "tableFlick"
        anchors.fill: parent
        contentWidth: Math.max(width, view.contentWidth)
        contentHeight: Math.max(height, view.contentHeight + root.scrollAway)
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.HorizontalAndVerticalFlick
        pixelAligned: true
        // Only the trend-table models follow the scrolling.
        onContentXChanged: if (root.model && root.model.onScrollChanged) root.model.onScrollChanged()
        onContentYChanged: {
            const dy = contentY - root._lastY;
            root._lastY = contentY;
            root._barShift = dy < 0 ? 0 : Math.min(root.scrollAway, root._barShift + dy);
            if (root.model && root.model.onScrollChanged)
                root.model.onScrollChanged();
        }
        onMovementStarted: root.forceActiveFocus()
    }

    // The wheel: rows, or columns with Shift.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.NoButton

        // A press anywhere in the table gives it the keys; it takes no grab, so the drag goes
        // on to the flickable below.
        TapHandler {
            gesturePolicy: TapHandler.DragThreshold
            onPressedChanged: if (pressed) root.forceActiveFocus()
        }

        onWheel: wheel => {
            const step = wheel.pixelDelta.y !== 0 || wheel.pixelDelta.x !== 0
                ? wheel.pixelDelta : Qt.point(wheel.angleDelta.x / 120 * view.cellSize * 3,
                                              wheel.angleDelta.y / 120 * view.cellSize * 3);
            const before = Qt.point(flick.contentX, flick.contentY);
            if (wheel.modifiers & Qt.ShiftModifier)
                root.scrollBy(-(step.y !== 0 ? step.y : step.x), 0);
            else
                root.scrollBy(-step.x, -step.y);
            // A table that cannot move that way leaves the wheel to the page around it.
            wheel.accepted = flick.contentX !== before.x || flick.contentY !== before.y;
        }
    }
}
