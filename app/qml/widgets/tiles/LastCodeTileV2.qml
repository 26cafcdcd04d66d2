// Not bound: its components are instantiated by Loaders, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The keno draw picked last (kept under "ID.IdKl8.code.last"): "点击选择开奖号!" until one is
// picked; a click opens the recent draws to pick another, reported through picked(json).
ItemDelegate {
    id: root

    readonly property int game: Games.IdKl8
    readonly property alias model: screenModel
    readonly property alias sheet: sheet

    signal picked(string json)

    Component.onCompleted: model.load(game)

    contentItem: RowLayout {
        Label {
            visible: !root.model.picked
            Layout.fillWidth: true
            text: "点击选择开奖号!"
        }
        Flow {
            visible: root.model.picked
            Layout.fillWidth: true
            spacing: 3
            IssueTile {
                issue: root.model.issue
                date: root.model.date
                height: 30
            }
            CodeButtonWidget {
                game: root.game
                drawText: root.model.code
                availableWidth: Math.max(200, root.width - 60)
            }
        }
        ChevronRightIcon {
            Layout.alignment: Qt.AlignVCenter
            color: "#9e9e9e"
        }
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

        Loader {
            anchors.fill: parent
            active: sheet.visible
            sourceComponent: LastCodeBottomSheetContent {
                game: root.game
                focus: true
                onPicked: json => {
                    if (root.model.pick(json))
                        root.picked(json);
                }
                onCloseRequested: sheet.close()
            }
        }
    }

    PickedDrawModel {
        id: screenModel
    }
}
