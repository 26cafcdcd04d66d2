// Not bound: its components are instantiated by Loaders, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls

// A sideways list of `itemCount` items built by `itemBuilder` (which reads `index`), with
// `separatorBuilder` between them and a scrollbar under them.
ListView {
    id: root

    property Component itemBuilder: null
    property Component separatorBuilder: Rectangle {
        width: 1
        height: root.height - 12
        color: Qt.rgba(0.5, 0.5, 0.5, 0.3)
    }
    property int itemCount: 0

    orientation: ListView.Horizontal
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    model: itemCount
    ScrollBar.horizontal: ScrollBar {
        policy: ScrollBar.AsNeeded
    }

    delegate: Row {
        id: cell
        required property int index
        height: ListView.view.height

        Loader {
            active: cell.index > 0
            visible: active
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: root.separatorBuilder
        }

        Loader {
            property int index: cell.index
            sourceComponent: root.itemBuilder
        }
    }
}
