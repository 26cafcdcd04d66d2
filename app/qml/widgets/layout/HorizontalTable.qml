// Not bound: its components are instantiated by Loaders, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls

// One row of a table whose scrolling cells share one sideways offset with every other row of
// the same `group` (a ScrollGroup the caller owns): the fixed first cell (`leftWidth` wide,
// from `leftBuilder`), the separator for index −1, then `itemCount` cells from `itemBuilder`
// (which reads `index`) with `separatorBuilder` between them. Shift+wheel scrolls sideways.
Row {
    id: root

    property real leftWidth: 80
    property Component leftBuilder: null
    property Component itemBuilder: null
    property Component separatorBuilder: null
    property int itemCount: 0
    required property ScrollGroup group
    readonly property alias list: list

    Loader {
        width: root.leftWidth
        height: root.height
        sourceComponent: root.leftBuilder
    }

    Loader {
        property int index: -1
        height: root.height
        active: root.separatorBuilder !== null
        sourceComponent: root.separatorBuilder
    }

    ListView {
        id: list
        objectName: "cells"
        width: root.width - x
        height: root.height
        orientation: ListView.Horizontal
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: root.itemCount
        contentX: root.group.contentX
        onContentXChanged: if (moving || flicking) root.group.contentX = contentX
        onMovementEnded: root.group.contentX = contentX

        delegate: Row {
            id: cell
            required property int index
            height: ListView.view.height

            Loader {
                property int index: cell.index - 1
                height: parent.height
                active: cell.index > 0 && root.separatorBuilder !== null
                visible: active
                sourceComponent: root.separatorBuilder
            }

            Loader {
                property int index: cell.index
                height: parent.height
                sourceComponent: root.itemBuilder
            }
        }

        WheelHandler {
            acceptedModifiers: Qt.ShiftModifier
            onWheel: event => {
                const d = event.angleDelta.y !== 0 ? event.angleDelta.y : event.angleDelta.x;
                root.group.contentX = Math.max(0, Math.min(list.contentWidth - list.width,
                                                           root.group.contentX - d));
            }
        }
    }
}
