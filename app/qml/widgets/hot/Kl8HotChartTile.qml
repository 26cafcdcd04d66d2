pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// The 快乐8 omission grid beside its hot grid for one draw (0: the latest state), 16 cells a
// row when the window is wider than 512, else 8.
Column {
    id: root

    property string code: ""
    property var issue: 0
    property bool showHeader: true
    property int periods: 100
    readonly property int columns: (Window.window ? Window.window.width : width) > 512 ? 16 : 8
    readonly property alias omitCard: omitCard
    readonly property alias hotCard: hotCard

    topPadding: 3
    bottomPadding: 3

    Row {
        visible: root.showHeader
        width: root.width
        Label {
            width: parent.width / 2
            horizontalAlignment: Text.AlignHCenter
            text: "遗漏"
            font.pixelSize: 12
        }
        Label {
            width: parent.width / 2
            horizontalAlignment: Text.AlignHCenter
            text: "冷热"
            font.pixelSize: 12
        }
    }

    Item {
        width: root.width
        height: Math.max(omitCard.height, hotCard.height) + 3

        Kl8OmitCard {
            id: omitCard
            objectName: "kl8OmitCard"
            x: 3
            y: 3
            width: (root.width - 7.5) / 2
            columns: root.columns
            code: root.code
            issue: root.issue
            showIssue: false
        }
        Kl8HotCard {
            id: hotCard
            objectName: "kl8HotCard"
            x: omitCard.x + omitCard.width + 1.5
            y: 3
            width: omitCard.width
            columns: root.columns
            code: root.code
            issue: root.issue
            showIssue: false
            periods: root.periods
        }
    }
}
