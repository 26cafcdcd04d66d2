pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// "近期开奖": the recent draws of a game as cards; a click (or Enter) picks one through
// picked(json) and asks to close. Pulling the list down, F5 or the refresh button repeats
// the query.
FocusScope {
    id: root

    required property int game
    readonly property alias model: screenModel
    readonly property alias list: list

    signal picked(string json)
    signal closeRequested

    Component.onCompleted: model.query(game)

    Keys.onPressed: event => {
        if (event.key === Qt.Key_F5) {
            root.model.refresh();
            event.accepted = true;
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Label {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                text: "近期开奖"
                font.pixelSize: 16
                font.weight: Font.Medium
            }
            IconToolButton {
                objectName: "refreshSheet"
                name: "refresh"
                tip: "刷新 (F5)"
                enabled: !root.model.busy
                color: root.Material.foreground
                onClicked: root.model.refresh()
            }
            IconToolButton {
                objectName: "closeSheet"
                Layout.rightMargin: 6
                name: "close"
                tip: "关闭 (Esc)"
                color: root.Material.foreground
                onClicked: root.closeRequested()
            }
        }

        ListView {
            id: list
            objectName: "recentList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            focus: true
            keyNavigationEnabled: true
            model: root.model.busy ? null : root.model.list
            spacing: 4
            topMargin: 4
            bottomMargin: 8
            ScrollBar.vertical: ScrollBar {}
            // Pulled down past 60 pixels and let go: the query runs again.
            onDragEnded: if (contentY - originY < -60) root.model.refresh()
            Keys.onReturnPressed: if (currentItem) currentItem.clicked()
            Keys.onEnterPressed: if (currentItem) currentItem.clicked()

            Loading {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 12
                size: 21
                visible: root.model.busy
            }

            delegate: ItemDelegate {
                id: card
                required property int index
                required property var issue
                required property string dateText
                required property string code

                objectName: "recent" + index
                x: 8
                width: ListView.view.width - 16
                highlighted: ListView.isCurrentItem && ListView.view.activeFocus
                background: Rectangle {
                    radius: Theme.cardRadius
                    color: card.hovered || card.highlighted ? (Theme.dark ? "#505050" : "#f0f0f0")
                                                            : (Theme.dark ? "#424242" : "#ffffff")
                    border.width: 1
                    border.color: Theme.dark ? Qt.rgba(1, 1, 1, 0.06) : Qt.rgba(0, 0, 0, 0.08)
                }
                contentItem: RowLayout {
                    Flow {
                        Layout.fillWidth: true
                        spacing: 6
                        Row {
                            spacing: 6
                            height: 30
                            Label {
                                anchors.verticalCenter: parent.verticalCenter
                                text: card.issue + "期"
                                font.pixelSize: 12
                            }
                            Label {
                                anchors.verticalCenter: parent.verticalCenter
                                text: card.dateText
                                font.pixelSize: 12
                                color: card.Material.secondaryTextColor
                            }
                        }
                        CodeButtonWidget {
                            game: root.game
                            drawText: card.code
                            availableWidth: Math.max(200, card.width - 200)
                        }
                    }
                    ChevronRightIcon {
                        color: "#9e9e9e"
                    }
                }
                onClicked: {
                    root.picked(root.model.hisJson(card.index));
                    root.closeRequested();
                }
            }
        }
    }

    CodeHisModel {
        id: screenModel
        onMessage: text => Helpers.showNotification(root, text, 3)
    }
}
