pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kelto.App

// The outcome buttons of one pool row: "胜 平 负" (widths 3 : 2 : 3) or the goals "0 1 2 3+"
// (equal widths), 3 apart; with `showOdds` the odds under each outcome in the colour of their
// rank. A tap hands the new flag to the row.
RowLayout {
    id: root

    required property QtObject row
    property bool goals: false
    property bool showOdds: false

    readonly property var _buttons: goals ? [["0", 0, 1], ["1", 1, 1], ["2", 2, 1], ["3+", 3, 1]] : [["胜", 3, 3], ["平", 1, 2], ["负", 0, 3]]
    readonly property bool _odds: showOdds && row.hasOdds

    spacing: 3

    Repeater {
        model: root._buttons.length
        CheckButton {
            required property int index
            readonly property var outcome: root._buttons[index]
            objectName: "outcome" + outcome[1]
            Layout.fillWidth: true
            Layout.preferredWidth: outcome[2] * 100
            Layout.minimumWidth: 24
            text: outcome[0]
            value: outcome[1]
            // The odds position of the outcome is its index: 3, 1, 0.
            oddsLabel: root._odds ? root.row.oddsTexts[index] : ""
            oddsColor: root._odds ? OddsPalette.colorOdds[root.row.oddsRank[index]] : plainText
            selected: root.row.selected[outcome[1]] === true
            selectedColor: Theme.accent
            vertical: false
            onPicked: (value, index, on) => root.row.onClick(value, index, on)
        }
    }
}
