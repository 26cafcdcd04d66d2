pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The latest draw of a game: its name, issue and date beside (from 600 wide) or above the
// balls; with `chevron` and more than 240 wide, a right chevron at the end.
Item {
    id: root

    required property int game
    required property var issue
    required property string dateText
    required property string code
    property bool chevron: false

    readonly property bool large: width >= 600
    readonly property bool chevronShown: chevron && width > 240
    readonly property real nameWidth: large ? 236 : Math.min(300, width)
    readonly property Item codeView: draw

    implicitWidth: 600
    implicitHeight: large ? Math.max(namePanel.height, draw.implicitHeight) + 16
                          : namePanel.height + draw.implicitHeight + 6

    Row {
        id: namePanel
        x: root.large ? 16 : 16
        y: root.large ? (root.height - height) / 2 : 0
        height: 60
        spacing: 14

        LotAvatar {
            visible: root.large
            game: root.game
            anchors.verticalCenter: parent.verticalCenter
        }

        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 3

            Label {
                objectName: "gameName"
                text: Utils.gameName(root.game)
                font.pixelSize: 16
                font.weight: Font.Medium
            }

            Row {
                spacing: 6

                Label {
                    objectName: "issue"
                    text: root.issue + "期"
                    font.pixelSize: 12
                    color: root.Material.secondaryTextColor
                }

                Label {
                    objectName: "date"
                    text: root.dateText
                    font.pixelSize: 12
                    color: root.Material.secondaryTextColor
                }
            }
        }
    }

    CodeButtonWidget {
        id: draw
        objectName: "codeView"
        game: root.game
        drawText: root.code
        x: root.large ? root.nameWidth + 16 : 32
        y: root.large ? (root.height - height) / 2 : namePanel.height
        width: implicitWidth
        height: implicitHeight
        availableWidth: root.large ? root.width - x - (root.chevronShown ? 40 : 16)
                                   : root.width - x - (root.chevronShown ? 40 : 16)
    }

    ChevronRightIcon {
        objectName: "chevron"
        visible: root.chevronShown
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        color: "#9e9e9e"
    }
}
