pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// "专业彩站": the lottery sites of the server's configuration and the responsible-gaming tip
// at the end; the app-bar button opens the maker's site when the build names one.
BaseWidget {
    id: root

    readonly property alias links: links

    title: "专业彩站"
    model: SiteLinksModel {}
    onModelReady: m => m.load()

    actions: ToolButton {
        objectName: "makerSite"
        visible: AppInfo.contactWebUrl !== ""
        focusPolicy: Qt.TabFocus
        contentItem: Icon {
            name: "web"
            size: 22
            color: root.Material.toolTextColor
        }
        ToolTip.visible: hovered
        ToolTip.delay: 600
        ToolTip.text: "官网"
        onClicked: links.open(AppInfo.contactWebUrl)
    }

    PageScroll {
        anchors.fill: parent
        anchors.topMargin: 6

        LotLinkCard {
            id: links
            objectName: "siteLinks"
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
