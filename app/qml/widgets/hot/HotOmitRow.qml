pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// One key of a game over the latest `window` draws: the largest omissions ("遗漏"), the
// coldest ("冷号") and the hottest ("热号") numbers side by side.
Row {
    id: root

    required property int game
    required property string key
    property int window: 100
    // 0: the index as a digit; 1: the index + 1 in two digits.
    property int labels: 0
    readonly property alias model: rowModel

    HotOmitRowModel {
        id: rowModel
        game: root.game
        key: root.key
        window: root.window
        labels: root.labels
    }

    readonly property real columnWidth: (width - 2) / 3

    component Column3: Column {
        property alias title: title.text
        width: root.columnWidth
        Label {
            id: title
            font.pixelSize: 12
            opacity: 0.8
        }
    }

    component Divider: Rectangle {
        width: 1
        height: root.height - 18
        anchors.verticalCenter: parent.verticalCenter
        color: Qt.alpha(Theme.dark ? "white" : "black", 0.12)
    }

    Column3 {
        title: "遗漏"
        OmitBar {
            objectName: "omitBars"
            width: parent.width - 6
            bars: rowModel.omitBars
            failed: rowModel.failed
        }
    }
    Divider {}
    Column3 {
        leftPadding: 3
        title: "冷号"
        ColdBar {
            objectName: "coldBars"
            width: parent.width - 6
            bars: rowModel.coldBars
        }
    }
    Divider {}
    Column3 {
        leftPadding: 3
        title: "热号"
        HotBar {
            objectName: "hotBars"
            width: parent.width - 6
            bars: rowModel.hotBars
        }
    }
}
