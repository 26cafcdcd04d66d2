pragma ComponentBehavior: Bound
import QtQuick
import Kelto.App

// The goals rows: one CodeJqc310 per match over its two sides, rows 2i and 2i + 1.
Column {
    id: root

    required property QtObject model

    spacing: 3

    ModelIndicator {
        visible: root.model.busy
        model: root.model
    }
    Repeater {
        model: root.model.busy ? 0 : root.model.rows.length / 2
        CodeJqc310 {
            required property int index
            width: root.width
            number: index + 1
            half: root.model.rows[2 * index]
            full: root.model.rows[2 * index + 1]
        }
    }
}
