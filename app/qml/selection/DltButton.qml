pragma ComponentBehavior: Bound
import QtQuick
import Kelto.App

// The two-zone pad (6+1, 5+2) of a zone selection model: the omission bar (count line and
// switches), then the front and back zones, side by side (three fifths and two fifths) from
// 720 px of width, else stacked.
Column {
    id: root

    required property SelectCodeModel model
    readonly property bool sideBySide: width >= 720

    spacing: 6

    DltOmitWidget {
        width: parent.width
        model: root.model
    }

    CardBox {
        objectName: "zones"
        width: parent.width

        Flow {
            width: parent.width
            ZoneTile {
                objectName: "frontZone"
                width: root.sideBySide ? parent.width * 3 / 5 : parent.width
                model: root.model
            }
            ZoneTile {
                objectName: "backZone"
                width: root.sideBySide ? parent.width * 2 / 5 : parent.width
                model: root.model
                back: true
            }
        }
    }
}
