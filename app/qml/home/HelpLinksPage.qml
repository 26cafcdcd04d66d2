pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// "Vantrel教程": the tutorial links of the server's configuration, by weight, and the
// responsible-gaming tip at the end.
BaseWidget {
    id: root

    readonly property alias links: links

    title: "Vantrel教程"
    model: HelpLinksModel {}
    onModelReady: m => m.load()

    PageScroll {
        anchors.fill: parent
        anchors.topMargin: 6

        HelpLinkCard {
            id: links
            objectName: "helpLinks"
            visible: root.model.entries.length > 0
            entries: root.model.entries
        }

        // No links (none configured, or the server did not answer): said so above the tip.
        Label {
            objectName: "noLinks"
            visible: root.model.entries.length === 0 && !root.model.busy
            width: parent.width
            padding: 24
            horizontalAlignment: Text.AlignHCenter
            text: "暂无"
            color: "#9e9e9e"
        }

        WarningTip {
            objectName: "warningTip"
            width: parent.width
        }
    }
}
