import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The collapsible line of one single match: league label, match label and, while collapsed,
// the pick marker; while expanded the outcome buttons (`content`) follow under a divider. A
// tap asks the owner to toggle (toggleRequested); the row keeps no state.
Column {
    id: root

    property int matchId
    property var home
    property var away
    property string league
    property var lose
    property var letText
    // The start in China time: "MM-dd", "H:mm" and "yyyy-MM-dd H:mm:ss".
    property string dayText
    property string timeText
    property string fullTimeText
    property bool started: false
    property bool expanded: true
    property bool picked: false
    property bool toggles: true
    default property alias content: holder.data

    signal toggleRequested(int id, bool expanded)

    width: parent ? parent.width : 360

    ItemDelegate {
        id: line
        width: root.width
        height: root.expanded ? 39 : 30
        padding: 0
        // The style's own vertical padding would leave the label 14 px of a collapsed line.
        verticalPadding: 0
        focusPolicy: Qt.StrongFocus
        onClicked: if (root.toggles)
            root.toggleRequested(root.matchId, !root.expanded)
        contentItem: Item {
            ZcLeagueLabel {
                id: leagueLabel
                objectName: "leagueLabel"
                width: 72
                height: parent.height
                number: ("00" + root.matchId).slice(-Math.max(3, String(root.matchId).length))
                league: root.league
                day: root.started ? root.dayText : ""
                clock: root.timeText
                HoverHandler {
                    id: leagueHover
                }
                ToolTip.visible: leagueHover.hovered
                ToolTip.delay: 400
                ToolTip.text: root.fullTimeText
            }
            ZcMatchLabel {
                anchors.left: leagueLabel.right
                anchors.right: marker.left
                anchors.verticalCenter: parent.verticalCenter
                home: root.home
                away: root.away
                lose: root.lose
                letText: root.letText
            }
            Item {
                id: marker
                anchors.right: parent.right
                width: root.expanded ? 8 : 30
                height: parent.height
                Icon {
                    visible: !root.expanded
                    anchors.centerIn: parent
                    name: root.picked ? "check" : "expandMore"
                    size: 18
                    color: root.picked ? Theme.accent : Theme.secondaryText
                }
            }
        }
    }
    Rectangle {
        visible: root.expanded
        width: root.width
        height: 0.6
        color: Qt.rgba(0.5, 0.5, 0.5, 0.3)
    }
    Item {
        visible: root.expanded
        width: root.width
        height: visible ? holder.childrenRect.height + 12 : 0
        Item {
            id: holder
            y: 6
            width: parent.width
            height: childrenRect.height
        }
    }
}
