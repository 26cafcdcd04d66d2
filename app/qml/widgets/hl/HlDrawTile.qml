pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// One draw of a row-column chart by content: 1 the code grid, 2 the hot grid, 3 the omission
// grid, 0 hot above omission (the omission grid without its header); "---" where the game has
// no grid of that kind.
Item {
    id: root

    required property int content
    required property int codeKind
    required property int hotKind
    required property int omitKind
    required property int columns
    required property string code
    required property var issue
    property bool showIssue: true
    property int game: 4
    property int periods: 100

    readonly property int firstKind: content === 1 ? codeKind : content === 3 ? omitKind : hotKind
    readonly property bool drawable: content >= 0 && content <= 3 && firstKind >= 0
    readonly property alias first: first

    implicitHeight: drawable ? first.height + (second.visible ? second.height : 0) : 30

    Label {
        visible: !root.drawable && root.content >= 0 && root.content <= 3
        anchors.centerIn: parent
        text: "---"
    }

    HlCard {
        id: first
        visible: root.drawable
        width: root.width
        kind: Math.max(0, root.firstKind)
        columns: root.columns
        code: root.code
        issue: root.issue
        showIssue: root.showIssue
        game: root.game
        periods: root.periods
    }

    HlCard {
        id: second
        visible: root.drawable && root.content === 0 && root.omitKind >= 0
        y: first.height
        width: root.width
        kind: Math.max(0, root.omitKind)
        columns: root.columns
        code: root.code
        issue: root.issue
        showIssue: false
        game: root.game
        periods: root.periods
    }
}
