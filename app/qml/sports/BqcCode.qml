pragma ComponentBehavior: Bound
import QtQuick
import Kelto.App

// The half/full-time rows: one CodeBqc310 per match over rows 2i and 2i + 1.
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
        CodeBqc310 {
            required property int index
            width: root.width
            number: index + 1
            half: root.model.rows[2 * index]
            full: root.model.rows[2 * index + 1]
        }
    }
}
