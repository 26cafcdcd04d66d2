pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import QtQuick.Window
import Kelto.App

// "二维码生成器": the text as a QR code (0.9 of the screen's shorter side, smaller where the
// field and the buttons would not fit under it), the history of the texts entered (Storage
// "qr": a text is offered to it on Enter, when a history card or "粘贴" sets it, and once the
// field has stayed unchanged for a second; Shift+Enter starts a new line), "粘贴", "清空" and
// "分享", which saves the code as a PNG file.
BaseWidget {
    id: root

    readonly property alias field: field
    readonly property alias code: code
    // The pages' screen: the window, or the device frame's screen.
    readonly property real codeSide: {
        const view = root.StackView.view;
        const w = view ? view.width : width;
        const h = view ? view.height : height;
        // Under the code: the field's card and the buttons, with the page's gaps and its bar.
        const below = fieldCard.height + buttons.height + 4 * scroll.spacing + 18 + (header ? header.height : 0)
                      + (Theme.dark ? 12 : 0);
        return Math.max(96, Math.min(0.9 * Math.min(w, h), h - below));
    }

    // Offers the field's text to the history now.
    function commitText() {
        historyTimer.stop();
        root.model.textChanged(field.text);
    }

    Component.onDestruction: if (historyTimer.running)
        root.model.textChanged(field.text)

    Timer {
        id: historyTimer
        interval: 1000
        onTriggered: root.model.textChanged(field.text)
    }

    title: "二维码生成器"
    model: QrCodeModel {}
    onModelReady: m => m.load()

    function paste() {
        const text = Platform.clipboardText();
        if (text === "") {
            Helpers.showNotification(root, "空白内容", 3);
            return;
        }
        field.text = text;
        commitText();
        pasteButton.forceActiveFocus();
    }

    function share() {
        if (field.text === "" || code.modules === 0)
            return;
        shareTimer.restart();
    }

    Timer {
        id: shareTimer
        interval: 10
        onTriggered: Helpers.showNotification(root, root.model.share(code.png(Screen.devicePixelRatio)), 3)
    }

    PageScroll {
        id: scroll
        anchors.fill: parent
        spacing: 8

        Item {
            width: 1
            height: 6 - scroll.spacing
        }

        Item {
            objectName: "codeArea"
            visible: field.text !== ""
            width: parent.width
            height: code.tooLong ? tooLong.implicitHeight + 24 : root.codeSide + (Theme.dark ? 12 : 0)

            // A light plate under the code in the dark theme, so that scanners find its edge.
            Rectangle {
                visible: Theme.dark && code.visible
                x: code.x - 12
                y: code.y - 12
                width: code.width + 24
                height: code.height + 24
                radius: 4
                color: "#ffffff"
            }

            PrettyQr {
                id: code
                objectName: "qrCode"
                data: field.text
                visible: !code.tooLong
                width: root.codeSide
                height: root.codeSide
                x: (parent.width - width) / 2
                y: Theme.dark ? 12 : 0
            }

            Label {
                id: tooLong
                objectName: "tooLong"
                visible: code.tooLong
                anchors.centerIn: parent
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "内容过长，二维码最多 2331 字节"
                color: root.Material.color(Material.Red)
                font.pixelSize: 15
            }
        }

        CardBox {
            id: fieldCard
            width: parent.width

            Item {
                width: parent.width
                implicitHeight: box.height + 16

                ScrollView {
                    id: box
                    x: 12
                    y: 8
                    width: parent.width - 24
                    // Up to six lines show; more scroll inside the box.
                    height: Math.min(field.implicitHeight, 6 * field.font.pixelSize * 1.45 + field.topPadding + field.bottomPadding)

                    TextArea {
                        id: field
                        objectName: "qrField"
                        placeholderText: "请输入文字内容"
                        wrapMode: TextArea.WrapAnywhere
                        selectByMouse: true
                        font.pixelSize: 15
                        leftPadding: 10
                        rightPadding: 10
                        topPadding: 10
                        bottomPadding: 10
                        background: Rectangle {
                            radius: 4
                            color: "transparent"
                            border.width: field.activeFocus ? 2 : 1
                            border.color: field.activeFocus ? root.Material.accent : root.Material.hintTextColor
                        }
                        onTextChanged: historyTimer.restart()
                        Keys.onReturnPressed: event => {
                            if (event.modifiers & Qt.ShiftModifier) {
                                event.accepted = false;
                                return;
                            }
                            root.commitText();
                        }
                        Keys.onEnterPressed: event => {
                            event.accepted = true;
                            root.commitText();
                        }
                    }
                }
            }
        }

        RowLayout {
            id: buttons
            width: parent.width

            Item { Layout.fillWidth: true }
            Button {
                id: pasteButton
                objectName: "pasteButton"
                text: "粘贴"
                onClicked: root.paste()
            }
            Item { Layout.fillWidth: true }
            Button {
                objectName: "clearButton"
                text: "清空"
                onClicked: field.clear()
            }
            Item { Layout.fillWidth: true }
            Button {
                objectName: "shareButton"
                text: "分享"
                enabled: field.text !== "" && code.modules > 0
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: "保存二维码图片"
                onClicked: root.share()
            }
            Item { Layout.fillWidth: true }
        }

        Repeater {
            objectName: "history"
            model: root.model.history

            QrHistoryCard {
                required property var modelData
                required property int index

                width: parent ? parent.width : 0
                time: modelData.time
                text: modelData.text
                onPicked: {
                    field.text = modelData.text;
                    root.commitText();
                }
                onRemoved: root.model.remove(index)
            }
        }

        Item {
            width: 1
            height: 12
        }
    }
}
