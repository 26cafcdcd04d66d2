// Not bound: its components are instantiated by Loaders, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// One media set as a card: its ticket for the page's issue and its back-test over the latest
// draws (info cells; bars and trend line made only while switched on), with copy, screenshot
// and remove. While the request runs it shows a small spinner; after an error reply or none,
// the error text alone.
CardBox {
    id: root

    required property MediaModel media
    required property string setKey
    required property string tag
    required property int issue
    property var zoneLabels: []
    property bool showBars: false
    property bool showTrend: false
    readonly property alias card: cardModel
    readonly property bool twoZone: zoneLabels.length === 2

    signal removeRequested(string key)

    // Saves the card at three times its size (and the screen's ratio) as
    // "<issue>_<time uuid>.png" under "Vantrel媒体"; resolves with the path or "".
    function capture() {
        return new Promise(resolve => {
            const path = root.media.pictureFileName(root.issue);
            if (path === "") {
                resolve("");
                return;
            }
            const ratio = 3 * Screen.devicePixelRatio;
            const ok = root.grabToImage(result => {
                if (result.saveToFile(path)) {
                    Helpers.showNotification(root, path, 3);
                    resolve(path);
                } else {
                    Helpers.showNotification(root, "保存失败", 3);
                    resolve("");
                }
            }, Qt.size(root.width * ratio, root.height * ratio));
            if (!ok) {
                Helpers.showNotification(root, "保存失败", 3);
                resolve("");
            }
        });
    }

    function copy() {
        Platform.setClipboardText(cardModel.ticket);
        Helpers.showNotification(root, "复制完毕", 3);
    }

    Component.onCompleted: cardModel.start()

    MediaCardModel {
        id: cardModel
        media: root.media
        setKey: root.setKey
        issue: root.issue
        zoneLabels: root.zoneLabels
    }

    Item {
        id: body
        width: root.availableWidth
        implicitHeight: cardModel.loading ? 32 : cardModel.error ? errorLabel.implicitHeight + 16 : content.implicitHeight

        BusyIndicator {
            objectName: "cardLoading"
            anchors.centerIn: parent
            width: 24
            height: 24
            padding: 0
            visible: cardModel.loading
            running: visible
        }

        Label {
            id: errorLabel
            objectName: "cardError"
            anchors.centerIn: parent
            width: parent.width - 16
            horizontalAlignment: Text.AlignHCenter
            visible: !cardModel.loading && cardModel.error
            text: cardModel.errorText
            wrapMode: Text.Wrap
            font.pixelSize: 13
        }

        Column {
            id: content
            objectName: "cardContent"
            width: parent.width
            visible: !cardModel.loading && !cardModel.error
            spacing: 4

            Row {
                anchors.right: parent.right
                spacing: 0
                IconToolButton {
                    objectName: "copyButton"
                    name: "copy"
                    tip: "复制"
                    onClicked: root.copy()
                }
                IconToolButton {
                    objectName: "barsButton"
                    name: "bars"
                    tip: root.showBars ? "隐藏命中汇总" : "命中汇总"
                    color: root.showBars ? Theme.primary : root.Material.hintTextColor
                    checkable: true
                    checked: root.showBars
                    onClicked: root.showBars = !root.showBars
                }
                IconToolButton {
                    objectName: "trendButton"
                    name: "trend"
                    tip: root.showTrend ? "隐藏命中走势" : "命中走势"
                    color: root.showTrend ? Theme.primary : root.Material.hintTextColor
                    checkable: true
                    checked: root.showTrend
                    onClicked: root.showTrend = !root.showTrend
                }
                IconToolButton {
                    objectName: "captureButton"
                    name: "camera"
                    tip: "截图"
                    onClicked: root.capture()
                }
                IconToolButton {
                    objectName: "removeButton"
                    name: "delete"
                    tip: "删除"
                    onClicked: root.removeRequested(root.setKey)
                }
            }

            TextEdit {
                objectName: "cardText"
                width: parent.width
                leftPadding: 8
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                color: root.Material.foreground
                selectionColor: root.Material.textSelectionColor
                font.pixelSize: 15
                font.family: "Noto Sans Mono CJK SC"
                text: "期号：" + root.issue + "\n号码：" + cardModel.ticket
            }

            MenuSeparator {
                width: parent.width
            }

            Flow {
                objectName: "cells"
                width: parent.width
                spacing: 18
                leftPadding: 8
                Repeater {
                    model: cardModel.cells
                    delegate: InfoWidget {
                        required property var modelData
                        label: modelData.label
                        value: modelData.value
                        help: modelData.help
                    }
                }
            }

            Loader {
                objectName: "barsLoader"
                width: parent.width
                active: root.showBars
                visible: active
                sourceComponent: Column {
                    spacing: 2
                    MenuSeparator {
                        width: parent.width
                    }
                    Label {
                        leftPadding: 8
                        text: root.twoZone ? root.zoneLabels[0] : "命中汇总"
                        font.pixelSize: 13
                    }
                    SimpleBarChartWidget {
                        objectName: "frontBars"
                        width: parent.width
                        height: 120
                        game: root.media.game
                        zone: 0
                        Component.onCompleted: withIntData(cardModel.frontBars)
                    }
                    Rectangle {
                        visible: root.twoZone
                        width: parent.width
                        height: 1
                        color: root.Material.dividerColor
                    }
                    Label {
                        visible: root.twoZone
                        leftPadding: 8
                        text: root.twoZone ? root.zoneLabels[1] : ""
                        font.pixelSize: 13
                    }
                    Loader {
                        active: root.twoZone
                        visible: active
                        width: parent.width
                        sourceComponent: SimpleBarChartWidget {
                            objectName: "backBars"
                            width: parent ? parent.width : 0
                            height: 90
                            game: root.media.game
                            zone: 1
                            Component.onCompleted: withIntData(cardModel.backBars)
                        }
                    }
                }
            }

            Loader {
                objectName: "trendLoader"
                width: parent.width
                active: root.showTrend
                visible: active
                sourceComponent: Column {
                    spacing: 2
                    Rectangle {
                        width: parent.width
                        height: 1
                        color: root.Material.dividerColor
                    }
                    Label {
                        leftPadding: 8
                        text: "命中走势"
                        font.pixelSize: 13
                    }
                    MediaTrendChart {
                        objectName: "trendChart"
                        width: parent.width
                        card: cardModel
                    }
                }
            }
        }

        Label {
            objectName: "cardTag"
            visible: !cardModel.loading
            x: -4
            y: -6
            padding: 2
            leftPadding: 6
            rightPadding: 6
            text: root.tag
            font.pixelSize: 11
            color: Theme.textOn(Theme.accent)
            background: Rectangle {
                radius: 3
                color: Theme.accent
            }
        }
    }
}
