pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The latest draw of a game, reloaded every 60 s. A sideways drag of the header steps
// through the draws (to the right: one earlier; to the left: one later), as do ← and → while
// the tile has the focus; the issue and the balls open the history; "截图" saves the card at
// three times its size under the charts' screenshot folder and shows the path.
CardBox {
    id: root

    required property int game
    property bool showHotTile: false
    readonly property alias model: screenModel
    readonly property alias header: header

    function openHistory() {
        Router.push("/lot_code_his", root.model.game);
    }

    // Saves the card at 3 × as "00_00_最新开奖.png"; resolves with the path, or "" on failure.
    function capture() {
        return new Promise(resolve => {
            let path = "";
            try {
                path = Settings.chartFileName(root.game, "00_00_最新开奖.png");
            } catch (e) {
                Helpers.showNotification(root, "截图保存失败：" + e.message, 3);
                resolve("");
                return;
            }
            const ok = root.grabToImage(result => {
                if (result.saveToFile(path)) {
                    Helpers.showNotification(root, path, 3);
                    resolve(path);
                } else {
                    Helpers.showNotification(root, "截图保存失败：" + path, 3);
                    resolve("");
                }
            }, Qt.size(root.width * 3, root.height * 3));
            if (!ok) {
                Helpers.showNotification(root, "截图保存失败", 3);
                resolve("");
            }
        });
    }

    Component.onCompleted: model.start()

    focusPolicy: Qt.StrongFocus
    Accessible.name: "最新开奖 " + model.issue + "期"
    Keys.onLeftPressed: model.stepEarlier()
    Keys.onRightPressed: model.stepLater()
    Keys.onReturnPressed: if (model.loaded) openHistory()
    implicitHeight: Math.max(96, column.implicitHeight + topPadding + bottomPadding)

    Column {
        id: column
        width: root.availableWidth

        Item {
            id: header
            objectName: "tileHeader"
            width: parent.width
            height: 48

            DragHandler {
                id: drag
                target: null
                xAxis.enabled: true
                yAxis.enabled: false
                onActiveChanged: if (!active) root.model.dragEnded(translation.x)
            }

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 4
                anchors.rightMargin: 12
                spacing: 6

                IconToolButton {
                    objectName: "captureButton"
                    name: "camera"
                    tip: "截图"
                    onClicked: root.capture()
                }

                Label {
                    Layout.fillWidth: true
                    text: "最新开奖"
                    font.pixelSize: 15
                    font.weight: Font.Medium
                }

                IconToolButton {
                    objectName: "earlierButton"
                    name: "chevronLeft"
                    tip: "上一期 (←)"
                    enabled: root.model.loaded
                    color: root.Material.secondaryTextColor
                    onClicked: root.model.stepEarlier()
                }

                Row {
                    objectName: "issueGroup"
                    visible: root.model.loaded
                    spacing: 6
                    Label {
                        objectName: "issue"
                        text: root.model.issue + "期"
                        color: Theme.readable(Theme.accent, Theme.dark ? "#424242" : "#ffffff")
                    }
                    Label {
                        objectName: "date"
                        text: root.model.dateText
                        font.pixelSize: 12
                        anchors.baseline: parent.children[0].baseline
                        color: root.Material.secondaryTextColor
                    }
                    TapHandler {
                        onTapped: root.openHistory()
                    }
                    HoverHandler {
                        cursorShape: Qt.PointingHandCursor
                    }
                }

                IconToolButton {
                    objectName: "laterButton"
                    name: "chevronRightLine"
                    tip: "下一期 (→)"
                    enabled: root.model.offset > 0
                    color: root.Material.secondaryTextColor
                    onClicked: root.model.stepLater()
                }
            }
        }

        Loading {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.model.busy && !root.model.loaded
            size: 21
        }

        Label {
            objectName: "noDraw"
            x: 16
            visible: !root.model.busy && !root.model.loaded
            text: "暂无开奖数据"
            color: root.Material.secondaryTextColor
            topPadding: 8
            bottomPadding: 8
        }

        CodeButtonWidget {
            id: balls
            objectName: "codeView"
            x: 16
            visible: root.model.loaded
            game: root.game
            drawText: root.model.code
            availableWidth: parent.width - 32
            TapHandler {
                onTapped: root.openHistory()
            }
            HoverHandler {
                cursorShape: Qt.PointingHandCursor
            }
        }

        Item {
            width: 1
            height: 6
        }
    }

    background: Rectangle {
        radius: Theme.cardRadius
        color: Theme.dark ? "#424242" : "#ffffff"
        border.width: root.visualFocus ? 2 : 1
        border.color: root.visualFocus ? Theme.accent : (Theme.dark ? Qt.rgba(1, 1, 1, 0.06) : Qt.rgba(0, 0, 0, 0.08))
    }

    LastCodeTileModel {
        id: screenModel
        game: root.game
    }
}
