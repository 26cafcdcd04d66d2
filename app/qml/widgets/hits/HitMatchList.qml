import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The draws behind one comparison row, one line each: the issue, " 期" and the numbers in
// grey, those that hit in the zone's ball colour (keno: every picked number in red).
ListView {
    id: root

    property int game
    // HistoryHitModel.matches(row).
    property var matches: []
    // Keno: the picked numbers, two digits each.
    property var terms: []
    readonly property bool keno: game === Games.IdKl8

    objectName: "matchList"
    clip: true
    model: matches
    boundsBehavior: Flickable.StopAtBounds
    keyNavigationEnabled: true
    ScrollBar.vertical: ScrollBar {}

    delegate: ItemDelegate {
        id: line
        required property int index
        required property var modelData
        objectName: "matchLine"
        width: ListView.view.width
        highlighted: ListView.isCurrentItem && root.activeFocus
        background: Rectangle {
            color: line.index % 2 === 1 ? Qt.alpha(Theme.accent, 0.03) : Qt.rgba(0.5, 0.5, 0.5, 0.03)
        }
        contentItem: Row {
            spacing: 12
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: line.modelData.issue + " 期"
                font.pixelSize: 16
                font.weight: Font.Medium
            }
            Loader {
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: root.keno ? kenoText : zoneText
                Component {
                    id: zoneText
                    Label {
                        objectName: "matchNumbers"
                        textFormat: Text.StyledText
                        font.pixelSize: 14
                        color: Theme.secondaryText
                        text: line.modelData.pieces.map(p => p.kind < 0 ? p.text : "<font color=\"" + Settings.shownBallColor(root.game, p.kind, Theme.dark) + "\">" + p.text + "</font>").join("")
                    }
                }
                Component {
                    id: kenoText
                    SubstringHighlight {
                        objectName: "matchNumbers"
                        source: line.modelData.text
                        terms: root.terms
                        font.pixelSize: 14
                    }
                }
            }
        }
    }
}
