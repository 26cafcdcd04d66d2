pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// The issue header of a selection page: the draw tile of the model's issue and the game's
// issue chooser, whose choice reloads the omission and hot values under the balls. The chooser
// opens at the issue on sale and keeps its choice to the page: the filter's issue, chosen on
// the filter page, stays where the user left it.
Column {
    id: root

    required property QtObject model

    width: parent ? parent.width : implicitWidth
    spacing: 6

    CodeTileWidget {
        objectName: "drawTile"
        width: parent.width
        game: root.model.game
        issue: root.model.issue
    }

    IssueDropdownButton {
        objectName: "issueChooser"
        width: parent.width
        game: root.model.game
        remembered: false
        onChanged: issue => root.model.onChangeIssue(issue)
    }
}
