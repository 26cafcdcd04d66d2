pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Dialogs
import Kelto.App

// "号码分布" of a game (argument: the game): paste the tickets (Ctrl+V) or import a .txt file
// (Ctrl+O), then their per-position distribution as bars and table.
BaseWidget {
    id: root

    property bool hasCode: false

    title: "号码分布"
    model: CodeDisModel {
        game: root.argument
        onMessage: text => Helpers.showNotification(root, text, 3)
    }

    function paste() {
        const text = Platform.clipboardText();
        if (text === "")
            return;
        hasCode = true;
        model.show({
            "v": text
        });
    }

    function importFile() {
        Helpers.openDialog(picker);
    }

    actions: [
        ToolButton {
            objectName: "pasteButton"
            focusPolicy: Qt.TabFocus
            text: "粘贴"
            ToolTip.visible: hovered
            ToolTip.delay: 600
            ToolTip.text: "粘贴号码 (Ctrl+V)"
            onClicked: root.paste()
        },
        ToolButton {
            objectName: "importButton"
            focusPolicy: Qt.TabFocus
            text: "导入"
            ToolTip.visible: hovered
            ToolTip.delay: 600
            ToolTip.text: "导入文件 (Ctrl+O)"
            onClicked: root.importFile()
        }
    ]

    Shortcut {
        sequences: [StandardKey.Paste]
        enabled: root.StackView.status === StackView.Active
        onActivated: root.paste()
    }
    Shortcut {
        sequence: StandardKey.Open
        enabled: root.StackView.status === StackView.Active
        onActivated: root.importFile()
    }

    FileDialog {
        id: picker
        title: "导入文件"
        nameFilters: ["文本文件 (*.txt)"]
        currentFolder: Helpers.lastFolder
        onAccepted: {
            Helpers.lastFolder = Qt.resolvedUrl(String(selectedFile).replace(/\/[^\/]*$/, ""));
            if (root.model.importFile(Platform.localPath(selectedFile)))
                root.hasCode = true;
        }
    }

    PageScroll {
        anchors.fill: parent
        spacing: 8
        maxWidth: 1000

        Item {
            width: 1
            height: 4
        }

        Tip {
            objectName: "disTip"
            visible: !root.hasCode
            width: parent.width
            MarkdownText {
                width: parent.width
                markdown: "请 点 📋 **粘贴号码** 、 📂**导入文件** 查看分布信息。"
            }
        }

        CodeDisWidget {
            objectName: "disPanel"
            visible: root.hasCode
            width: parent.width
            model: root.model
            autoLoad: false
        }
    }
}
