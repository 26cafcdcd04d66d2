pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// "使用说明": a packaged markdown asset as a page.
BaseWidget {
    id: root

    property string asset: "js"

    title: "使用说明"

    PageScroll {
        anchors.fill: parent
        anchors.margins: 6

        MarkdownAssetContent {
            name: root.asset
        }
    }
}
