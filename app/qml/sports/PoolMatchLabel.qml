import QtQuick
import Kelto.App

// The home and away names of a pool match; a tap opens the match information page when the
// match has an id and that page's address is configured.
ZcMatchLabel {
    id: root

    property string mid
    readonly property bool linked: mid !== "" && mid !== "0" && AppInfo.matchInfoUrl !== ""

    MouseArea {
        anchors.fill: parent
        enabled: root.linked
        cursorShape: root.linked ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: Platform.openUrl(AppInfo.matchInfoUrl + root.mid)
    }
}
