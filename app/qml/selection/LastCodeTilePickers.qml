// Not bound: its components are instantiated by Loaders, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The calculator's draw: "点击选择开奖号!" until one is chosen, else its issue and balls. A
// click (Enter, Space) opens the game's recent draws; the one picked goes to the model.
ItemDelegate {
    id: root

    required property BonusToolsModel model
    readonly property alias sheet: sheet
    readonly property var draw: model.lastCode

    focusPolicy: Qt.StrongFocus
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: RowLayout {
        Label {
            objectName: "pickHint"
            visible: root.draw.i === undefined
            Layout.fillWidth: true
            text: "点击选择开奖号!"
        }
        Flow {
            visible: root.draw.i !== undefined
            Layout.fillWidth: true
            spacing: 6
            IssueTile {
                objectName: "drawIssue"
                issue: root.draw.i ?? 0
                date: root.draw.d ?? new Date()
                height: 30
            }
            CodeButtonWidget {
                objectName: "drawBalls"
                game: root.model.game
                drawText: root.draw.c ?? ""
                availableWidth: Math.max(200, root.width - 60)
            }
        }
        ChevronRightIcon {
            Layout.alignment: Qt.AlignVCenter
        }
    }

    background: Rectangle {
        radius: 4
        color: root.hovered ? Qt.rgba(0.5, 0.5, 0.5, 0.12) : "transparent"
        border.width: root.visualFocus ? 2 : 0
        border.color: Theme.accent
    }

    onClicked: sheet.open()

    Drawer {
        id: sheet
        objectName: "recentSheet"
        edge: Qt.BottomEdge
        parent: Overlay.overlay
        width: parent ? parent.width : 600
        height: parent ? parent.height * 0.7 : 500
        modal: true
        Material.theme: Theme.dark ? Material.Dark : Material.Light
        onClosed: root.forceActiveFocus()

        Loader {
            anchors.fill: parent
            active: sheet.visible
            sourceComponent: LastCodeBottomSheetContent {
                game: root.model.game
                focus: true
                onPicked: json => root.model.changeLastCodeJson(json)
                onCloseRequested: sheet.close()
            }
        }
    }
}
