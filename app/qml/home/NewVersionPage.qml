pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// "🎉软件更新🎉": the offered version's changelog (VersionModel, fetched each time the page is
// built) as markdown, and "下载安装", which opens the download address and keeps the page. A
// forced update has no way back.
BaseWidget {
    id: root

    title: "🎉软件更新🎉"
    backAllowed: !(model && model.force)

    onModelReady: m => {
        if (m)
            m.getChangelog();
    }

    Loading {
        objectName: "changelogLoading"
        anchors.centerIn: parent
        size: 21
        visible: root.model !== null && root.model.busy
    }

    Label {
        objectName: "changelogMissing"
        anchors.centerIn: parent
        visible: root.model !== null && !root.model.busy && root.model.error
        text: "暂无"
        font.pixelSize: 16
        color: root.Material.secondaryTextColor
    }

    MarkdownContent {
        objectName: "changelog"
        anchors.fill: parent
        anchors.bottomMargin: install.height + 24
        visible: root.model !== null && !root.model.busy && !root.model.error
        markdown: root.model ? root.model.markdown : ""
    }

    RoundButton {
        id: install
        objectName: "installButton"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        radius: height / 2
        leftPadding: 20
        rightPadding: 24
        highlighted: true
        focus: true
        enabled: root.model !== null
        Material.background: Theme.accent
        onClicked: root.model.install()

        contentItem: Row {
            spacing: 8

            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: "download"
                size: 20
                color: Codes.isLight(Theme.accent) ? "black" : "white"
            }

            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: "下载安装"
                font.pixelSize: 15
                font.weight: Font.Medium
                color: Codes.isLight(Theme.accent) ? "black" : "white"
            }
        }
    }
}
