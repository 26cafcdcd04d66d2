pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// One issue of a game as a row that opens onto its details; the latest-draw tile instead
// while the issue is 0, has no drawn numbers yet or its details cannot be read.
Item {
    id: root

    required property int game
    property var issue: 0
    property bool open: false
    readonly property alias model: screenModel
    // Details of an earlier issue (or none, after an error reply) never stand for this one.
    readonly property bool showsIssue: model.loaded && issue !== 0 && model.issue === issue && model.code !== ""

    function update() {
        if (issue !== 0)
            model.getCodeDetails(game, issue);
    }

    width: parent ? parent.width : implicitWidth
    implicitHeight: showsIssue ? card.implicitHeight : latest.implicitHeight

    onIssueChanged: update()
    onGameChanged: update()
    Component.onCompleted: update()

    CardBox {
        id: card
        objectName: "issueCard"
        width: parent.width
        visible: root.showsIssue

        CodeHisPanel {
            width: card.availableWidth
            game: root.game
            issue: root.issue
            dateText: Qt.formatDate(root.model.date, "MM-dd") + "(" + ["周日", "周一", "周二", "周三", "周四", "周五", "周六"][root.model.date.getDay()] + ")"
            code: root.model.code
            expanded: root.open
            onToggled: root.open = !root.open
        }
    }

    LastCodeTile {
        id: latest
        objectName: "latestTile"
        width: parent.width
        visible: !root.showsIssue
        game: root.game
    }

    CodeDetailsModel {
        id: screenModel
    }
}
