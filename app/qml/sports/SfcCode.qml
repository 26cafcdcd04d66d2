pragma ComponentBehavior: Bound
import QtQuick
import Kelto.App

// The 14-match and any-9 rows: one Code310 per row of the pick model; with `bankers` each row
// offers its "胆" toggle.
Column {
    id: root

    required property QtObject model
    property bool bankers: false

    spacing: 3

    ModelIndicator {
        visible: root.model.busy
        model: root.model
    }
    Repeater {
        model: root.model.busy ? [] : root.model.rows
        Code310 {
            required property QtObject modelData
            width: root.width
            row: modelData
            pickModel: root.bankers ? root.model : null
        }
    }
}
