import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The collapsible line of one competitive-football match: league label, match label and,
// while collapsed, the pick marker; while expanded the play sections (`content`) follow. A tap
// asks the owner to toggle (toggleRequested); the row keeps no state.
Column {
    id: root

    property var ticketId: 0
    property string number
    property string league
    property var home
    property var away
    property var matchid: 0
    // The start: "MM-dd", "H:mm" and "yyyy-MM-dd H:mm:ss".
    property string dayText
    property string timeText
    property string fullTimeText
    property bool started: false
    property bool expanded: true
    property bool picked: false
    default property alias content: holder.data

    readonly property bool linked: matchid > 0 && AppInfo.jcZqMatchInfoUrl !== ""

    signal toggleRequested(var id, bool expanded)

    width: parent ? parent.width : 360
    padding: expanded ? 3 : 1.5

    ItemDelegate {
        id: line
        objectName: "rowHeader"
        width: root.width - 2 * root.padding
        height: root.expanded ? 39 : 30
        padding: 0
        // The style's own vertical padding would leave the label 14 px of a collapsed line.
        verticalPadding: 0
        focusPolicy: Qt.StrongFocus
        onClicked: root.toggleRequested(root.ticketId, !root.expanded)
        background: Rectangle {
            radius: 12
            color: line.down || line.hovered ? Qt.rgba(0.5, 0.5, 0.5, 0.12) : "transparent"
            border.width: line.visualFocus ? 2 : 0
            border.color: Theme.primary
        }
        contentItem: Item {
            ZcLeagueLabel {
                id: leagueLabel
                width: 72
                height: parent.height
                number: root.number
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
                id: matchLabel
                anchors.left: leagueLabel.right
                anchors.right: marker.left
                anchors.verticalCenter: parent.verticalCenter
                home: root.home
                away: root.away
                HoverHandler {
                    enabled: root.linked
                    cursorShape: Qt.PointingHandCursor
                }
                TapHandler {
                    enabled: root.linked
                    onTapped: Platform.openUrl(AppInfo.jcZqMatchInfoUrl + root.matchid)
                }
            }
            Item {
                id: marker
                anchors.right: parent.right
                width: root.expanded ? 8 : 30
                height: parent.height
                Icon {
                    objectName: "marker"
                    visible: !root.expanded
                    anchors.centerIn: parent
                    name: root.picked ? "check" : "expandMore"
                    size: 18
                    color: root.picked ? Theme.accent : Theme.secondaryText
                }
            }
        }
    }
    Item {
        visible: root.expanded
        width: root.width - 2 * root.padding
        height: visible ? holder.childrenRect.height + 12 : 0
        Item {
            id: holder
            y: 6
            width: parent.width
            height: childrenRect.height
        }
    }
}
