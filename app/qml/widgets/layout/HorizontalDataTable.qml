// Not bound: the views instantiate the caller's delegates, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// A table with a fixed header row and a fixed left column over the caller's table model:
// column 0 is the left column (`leftWidth` wide), the others scroll sideways under their header
// (`rightWidth` in all, or `cellWidth` each). The two parts are two views kept at one vertical
// offset: the side that starts a drag leads until its movement ends. `shadow` publishes both
// offsets and emits scrolled() after each change. The mouse wheel scrolls the rows, Shift+wheel
// sideways; the arrow keys, PageUp, PageDown, Home and End work while the table has the focus.
FocusScope {
    id: root

    property var model: null
    property real leftWidth: 80
    property real rightWidth: 0
    property real cellWidth: 40
    property real rowHeight: 30
    property real headerHeight: 30
    property Component leftDelegate: defaultCell
    property Component rightDelegate: defaultCell
    property Component headerDelegate: defaultHeader
    property color dividerColor: Qt.rgba(0.5, 0.5, 0.5, 0.4)
    property color separatorColor: Qt.rgba(0.5, 0.5, 0.5, 0.15)
    readonly property alias leftView: left
    readonly property alias rightView: right
    readonly property alias shadow: shadow
    property Flickable _leader: null
    property bool _syncing: false

    readonly property int _columns: model ? right.columns : 0
    readonly property real _cell: rightWidth > 0 && _columns > 1 ? rightWidth / (_columns - 1) : cellWidth

    function _follow(from, to) {
        if (_syncing || (_leader !== null && _leader !== from))
            return;
        _syncing = true;
        to.contentY = from.contentY;
        _syncing = false;
    }

    function _lead(view) {
        if (view.moving && _leader === null)
            _leader = view;
        else if (!view.moving && _leader === view)
            _leader = null;
    }

    function scrollBy(dx, dy) {
        right.contentX = Math.max(0, Math.min(right.contentWidth - right.width, right.contentX + dx));
        right.contentY = Math.max(0, Math.min(right.contentHeight - right.height, right.contentY + dy));
    }

    activeFocusOnTab: true
    clip: true
    Keys.onPressed: event => {
        const page = right.height - rowHeight;
        switch (event.key) {
        case Qt.Key_Up: scrollBy(0, -rowHeight); break;
        case Qt.Key_Down: scrollBy(0, rowHeight); break;
        case Qt.Key_Left: scrollBy(-root._cell, 0); break;
        case Qt.Key_Right: scrollBy(root._cell, 0); break;
        case Qt.Key_PageUp: scrollBy(0, -page); break;
        case Qt.Key_PageDown: scrollBy(0, page); break;
        case Qt.Key_Home: scrollBy(-right.contentX, -right.contentY); break;
        case Qt.Key_End: scrollBy(0, right.contentHeight); break;
        default: return;
        }
        event.accepted = true;
    }

    QtObject {
        id: shadow
        objectName: "shadow"
        property real verticalOffset: 0
        property real horizontalOffset: 0
        signal scrolled
        onVerticalOffsetChanged: scrolled()
        onHorizontalOffsetChanged: scrolled()
    }

    Component {
        id: defaultCell
        Label {
            required property var display
            text: display ?? ""
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: 12
        }
    }

    Component {
        id: defaultHeader
        Label {
            required property var display
            text: display ?? ""
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: 12
            font.weight: Font.Medium
        }
    }

    HorizontalHeaderView {
        id: header
        objectName: "rightHeader"
        x: root.leftWidth
        width: root.width - root.leftWidth
        height: root.headerHeight
        syncView: right
        clip: true
        delegate: root.headerDelegate
        interactive: false
    }

    Label {
        objectName: "leftHeader"
        width: root.leftWidth
        height: root.headerHeight
        text: right.columns > 0 && typeof root.model.headerData === "function"
              ? (root.model.headerData(0, Qt.Horizontal) ?? "") : ""
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: 12
        font.weight: Font.Medium
    }

    Rectangle {
        y: root.headerHeight
        width: root.width
        height: 1
        color: root.dividerColor
    }

    TableView {
        id: right
        objectName: "rightPart"
        x: root.leftWidth
        y: root.headerHeight + 1
        width: root.width - root.leftWidth
        height: root.height - y
        clip: true
        model: root.model
        boundsBehavior: Flickable.StopAtBounds
        columnWidthProvider: column => column === 0 ? 0 : root._cell
        rowHeightProvider: () => root.rowHeight
        delegate: root.rightDelegate
        ScrollBar.horizontal: ScrollBar {}
        ScrollBar.vertical: ScrollBar {}
        onContentYChanged: {
            root._follow(right, left);
            shadow.verticalOffset = contentY;
        }
        onContentXChanged: shadow.horizontalOffset = contentX
        onMovingChanged: root._lead(right)

        WheelHandler {
            acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
            onWheel: event => {
                const d = event.angleDelta.y !== 0 ? event.angleDelta.y : event.angleDelta.x;
                if (event.modifiers & Qt.ShiftModifier)
                    root.scrollBy(-d / 120 * root._cell * 3, 0);
                else
                    root.scrollBy(0, -d / 120 * root.rowHeight * 3);
            }
        }
    }

    TableView {
        id: left
        objectName: "leftPart"
        y: root.headerHeight + 1
        width: root.leftWidth
        height: root.height - y
        clip: true
        model: root.model
        boundsBehavior: Flickable.StopAtBounds
        columnWidthProvider: column => column === 0 ? root.leftWidth : 0
        rowHeightProvider: () => root.rowHeight
        delegate: root.leftDelegate
        onContentYChanged: root._follow(left, right)
        onMovingChanged: root._lead(left)

        WheelHandler {
            acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
            onWheel: event => root.scrollBy(0, -event.angleDelta.y / 120 * root.rowHeight * 3)
        }
    }

    Rectangle {
        x: root.leftWidth
        y: root.headerHeight
        width: 1
        height: root.height - y
        color: root.separatorColor
    }
}
