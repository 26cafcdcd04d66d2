pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The chart menu page of one game, as the side drawers carry it: a bar "<name> - 走势图" with a
// close button, the game's chart menu and the warning lines.
Item {
    id: root

    required property int game
    readonly property alias menu: menu

    signal closeRequested

    Rectangle {
        id: bar

        objectName: "chartDrawerTitle"
        property string title: Utils.gameName(root.game) + " - 走势图"

        width: root.width
        height: 56
        color: Theme.primary

        Label {
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 16 - close.width
            elide: Text.ElideRight
            text: bar.title
            font.pixelSize: 18
            font.weight: Font.Medium
            color: Codes.isLight(Theme.primary) ? "black" : "white"
        }

        IconToolButton {
            id: close

            objectName: "chartDrawerClose"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            name: "close"
            tip: "关闭"
            color: Codes.isLight(Theme.primary) ? "black" : "white"
            onClicked: root.closeRequested()
        }
    }

    PageScroll {
        objectName: "chartMenuScroll"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: root.width
        sideMargin: 8
        spacing: 6
        topMargin: 8

        LotChartListWidget {
            id: menu

            objectName: "chartMenu"
            width: parent.width
            game: root.game
            showFailure: true
        }

        WarningTip {
            width: parent.width
        }
    }
}
