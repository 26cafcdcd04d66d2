pragma ComponentBehavior: Bound
import QtQuick
import Kelto.App

// The course of one chart function over the latest `limit` draws as a small line; a spinner
// while fewer than two values are held.
Item {
    id: root

    required property int game
    required property string funcKey
    property color color: Theme.primary
    property int limit: 100
    readonly property alias model: lineModel
    readonly property alias line: line

    implicitHeight: 21
    implicitWidth: 120

    SparklineModel {
        id: lineModel
        game: root.game
        funcKey: root.funcKey
        limit: root.limit
    }

    Loading {
        anchors.centerIn: parent
        visible: lineModel.values.length < 2
    }

    Sparkline {
        id: line
        anchors.fill: parent
        visible: lineModel.values.length >= 2
        data: lineModel.values
        color: root.color
        lineWidth: 1
    }
}
