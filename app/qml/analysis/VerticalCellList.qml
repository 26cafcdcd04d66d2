// Not bound: the ListView instantiates its header from a component, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// A sideways list of cells with a scrollbar, first the header cell; cellText(i) gives the
// two texts of cell i. Shift and the wheel scroll it.
ListView {
    id: list
    required property string headUpper
    required property string headLower
    property int itemCount: 0
    property var cellText: i => ["", ""]
    width: parent ? parent.width : 0
    height: 45
    orientation: ListView.Horizontal
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    model: itemCount
    ScrollBar.horizontal: ScrollBar {
        policy: ScrollBar.AsNeeded
    }
    header: Component {
        VerticalCell {
            upper: list.headUpper
            lower: list.headLower
            small: true
        }
    }
    delegate: Component {
        Row {
            id: entry
            required property int index
            readonly property var texts: list.cellText(index)
            objectName: "cell" + index
            height: list.height
            Rectangle {
                width: 1
                height: parent.height - 12
                anchors.verticalCenter: parent.verticalCenter
                color: Qt.rgba(0.5, 0.5, 0.5, 0.3)
            }
            VerticalCell {
                upper: entry.texts[0]
                lower: entry.texts[1]
            }
        }
    }
    WheelHandler {
        acceptedModifiers: Qt.ShiftModifier
        onWheel: event => {
            const d = event.angleDelta.y !== 0 ? event.angleDelta.y : event.angleDelta.x;
            list.contentX = Math.max(list.originX, Math.min(list.originX + list.contentWidth - list.width,
                                                            list.contentX - d));
        }
    }
}
