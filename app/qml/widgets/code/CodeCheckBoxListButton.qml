pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// A pad of selectable balls, wrapping; under each ball its omission and hot values when
// given, the smallest and largest marked in the accent colour. changed(value, position, flag)
// reports a click whose new flag differs from the selected one. Tab, the arrow keys and Space
// work on the focused ball.
Flow {
    id: root

    property var texts: []
    property var values: []
    property var omits: []
    property var hots: []
    property var selected: []
    property color color: "#f44336"
    property bool circle: true
    property real size: 30
    readonly property var omitMarks: Codes.padMarks(omits, false)
    readonly property var hotMarks: Codes.padMarks(hots, true)

    signal changed(int value, int position, bool selected)

    function onClick(value, position, flag) {
        if (flag !== (selected[position] === true))
            changed(value, position, flag);
    }

    // The accent, stronger the longer the omission, mixed into the card and kept readable on it;
    // grey for none.
    function _markColor(mark) {
        const card = Theme.dark ? "#424242" : "#ffffff";
        return mark > 0 ? Theme.readable(Qt.tint(card, Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, mark)), card)
                        : Theme.readable("#bdbdbd", card);
    }

    spacing: 0

    Repeater {
        id: cells
        model: root.values.length

        Column {
            id: cell
            required property int index
            width: root.size + 3
            bottomPadding: 3
            spacing: 3

            CheckBoxCode {
                id: ball
                objectName: "ball" + cell.index
                anchors.horizontalCenter: parent.horizontalCenter
                label: root.texts[cell.index] ?? ""
                value: root.values[cell.index]
                position: cell.index
                selected: root.selected[cell.index] === true
                color: root.color
                circle: root.circle
                size: root.size
                onToggled: (v, p, flag) => root.onClick(v, p, flag)
                KeyNavigation.right: cells.itemAt(cell.index + 1) ? cells.itemAt(cell.index + 1).children[0] : null
                KeyNavigation.left: cells.itemAt(cell.index - 1) ? cells.itemAt(cell.index - 1).children[0] : null
            }

            Label {
                objectName: "omit" + cell.index
                visible: root.omits.length > 0
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.omits[cell.index] ?? ""
                font.pixelSize: 12
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 6
                color: root._markColor(root.omitMarks[cell.index] ?? 0)
                readonly property real mark: root.omitMarks[cell.index] ?? 0
            }

            Label {
                objectName: "hot" + cell.index
                visible: root.hots.length > 0
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.hots[cell.index] ?? ""
                font.pixelSize: 12
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 6
                color: root._markColor(root.hotMarks[cell.index] ?? 0)
                readonly property real mark: root.hotMarks[cell.index] ?? 0
            }
        }
    }
}
