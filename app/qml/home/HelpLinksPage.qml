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
            entries: root.model.entries
        }

        WarningTip {
            objectName: "warningTip"
            width: parent.width
        }
    }
}
