pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// "号码格式 - <game>" ("/code_style", the game's display name): how the game's code files are
// written, as a read-only code view with C-style comments coloured, right-aligned line numbers
// and no wrapping (long lines scroll sideways). The round copy button puts the whole text on
// the clipboard and closes the page.
BaseWidget {
    id: root

    readonly property alias view: view
    readonly property alias style: style

    title: "号码格式 - " + (root.argument ?? "")

    CodeStyleModel {
        id: style
        key: root.argument ?? ""
    }

    function copy() {
        Platform.setClipboardText(view.text);
        Helpers.showNotification(root, "复制完毕!", 3);
        Router.pop();
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.dark ? "#1e1e1e" : "#ffffff"
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: gutter.width + view.implicitWidth + 24
        contentHeight: view.implicitHeight + 24
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}
        ScrollBar.horizontal: ScrollBar {}

        Rectangle {
            id: gutter
            objectName: "gutter"
            width: numbers.width + 16
            height: Math.max(flick.height, flick.contentHeight)
            color: Theme.dark ? "#252526" : "#f3f3f3"

            Column {
                id: numbers
                x: 8
                y: view.y
                Repeater {
                    model: view.lineCount
                    Text {
                        required property int index
                        width: metrics.advanceWidth
                        height: view.lineCount > 0 ? view.contentHeight / view.lineCount : 0
                        verticalAlignment: Text.AlignVCenter
                        horizontalAlignment: Text.AlignRight
                        text: index + 1
                        font: view.font
                        color: Theme.dark ? "#a0a0a0" : "#6e6e6e"
                    }
                }
            }
            TextMetrics {
                id: metrics
                font: view.font
                text: String(style.lineCount).replace(/./g, "0")
            }
        }

        TextEdit {
            id: view
            objectName: "codeView"
            x: gutter.width + 8
            y: 8
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.NoWrap
            textFormat: TextEdit.PlainText
            text: style.text
            font.family: "monospace"
            font.pixelSize: 13
            color: Theme.dark ? "#d4d4d4" : "#1f1f1f"
            selectionColor: Theme.accent
        }
    }

    CodeHighlighter {
        document: view.textDocument
        dark: Theme.dark
    }

    RoundButton {
        objectName: "copyButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        highlighted: true
        Accessible.name: "复制"
        ToolTip.visible: hovered
        ToolTip.delay: 600
        ToolTip.text: "复制"
        contentItem: Icon {
            name: "doc"
            size: 20
            color: "white"
        }
        onClicked: root.copy()
    }
}
