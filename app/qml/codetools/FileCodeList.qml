// Not bound: SwipeDelegate instantiates its panes from components, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// A card of code sources over a FileCodeListModel: the title, the input buttons ("录入号码"
// with a code picker, "粘贴号码", "导入文件", "导入目录", "清空号码" while not empty) and one row
// per entry (number, file name or first ticket, line count; the folder under a file without
// lines). A click on a row opens its file in the text viewer or shows its codes; swiping a
// row aside, its context menu or Delete removes it.
Control {
    id: root

    required property FileCodeListModel list
    property string title
    property bool tools: true
    property int game: 0
    property bool picker: false
    // Rows of entries without lines open the text viewer; with lines they show their codes.
    property bool openRows: true

    padding: 0
    implicitWidth: 320
    implicitHeight: column.implicitHeight

    function notify(text) {
        Helpers.showNotification(root, text, 3);
    }

    function paste() {
        root.list.addText(Platform.clipboardText());
    }

    function importFiles(folder) {
        Helpers.pickFiles(root, {
            allowMultiple: true,
            folder: folder
        }).then(paths => {
            if (paths && paths.length > 0)
                root.list.addFiles(paths);
        });
    }

    function enter() {
        Helpers.showCodePicker(root, root.game, "").then(text => {
            if (text)
                root.list.addText(text);
        });
    }

    function open(index) {
        const path = root.list.pathAt(index);
        const lines = root.list.linesAt(index);
        if (root.picker && path === "" && lines.length === 1) {
            Helpers.showCodePicker(root, root.game, lines[0]).then(text => {
                if (text)
                    root.list.replaceLine(index, text);
            });
        } else if (lines.length === 0) {
            if (path !== "")
                Router.push("/text_viewrer", path);
        } else {
            codes.title = path === "" ? "" : path.split("/").pop();
            codes.codes = lines;
            codes.open();
        }
    }

    Connections {
        target: root.list
        function onMessage(text) {
            root.notify(text);
        }
    }

    background: Rectangle {
        radius: 9
        color: Theme.dark ? "#424242" : "#ffffff"
        border.width: 1
        border.color: Theme.dark ? Qt.rgba(1, 1, 1, 0.06) : Qt.rgba(0, 0, 0, 0.08)
    }

    contentItem: Column {
        id: column

        ItemDelegate {
            id: header
            objectName: "fileListHeader"
            width: parent.width
            focusPolicy: Qt.StrongFocus
            onClicked: root.list.expanded = !root.list.expanded
            Keys.onReturnPressed: clicked()
            contentItem: RowLayout {
                spacing: 4
                Label {
                    text: root.title
                    font.bold: true
                    visible: text !== ""
                    Layout.rightMargin: 13
                    elide: Text.ElideRight
                    Layout.fillWidth: !root.tools
                }
                IconToolButton {
                    objectName: "enterButton"
                    visible: root.tools && root.picker
                    name: "add"
                    tip: "录入号码"
                    onClicked: root.enter()
                }
                IconToolButton {
                    objectName: "pasteButton"
                    visible: root.tools
                    name: "doc"
                    tip: "粘贴号码"
                    onClicked: root.paste()
                }
                IconToolButton {
                    objectName: "importButton"
                    visible: root.tools
                    name: "file"
                    tip: "导入文件"
                    onClicked: root.importFiles(false)
                }
                IconToolButton {
                    objectName: "folderButton"
                    visible: root.tools
                    name: "folder"
                    tip: "导入目录"
                    onClicked: root.importFiles(true)
                }
                IconToolButton {
                    objectName: "clearButton"
                    visible: root.tools && root.list.count > 0
                    name: "clear"
                    tip: "清空号码"
                    onClicked: root.list.clear()
                }
                Item {
                    Layout.fillWidth: root.tools
                }
                Label {
                    text: root.list.expanded ? "▴" : "▾"
                    color: header.Material.secondaryTextColor
                    font.pixelSize: 16
                }
            }
        }

        Label {
            objectName: "emptyTip"
            visible: root.list.expanded && root.list.count === 0
            width: parent.width
            padding: 12
            text: "未选文件"
            color: Material.hintTextColor
        }

        Repeater {
            id: rows
            objectName: "fileRows"
            model: root.list.expanded ? root.list : null

            delegate: SwipeDelegate {
                id: row
                required property int index
                required property string title
                required property string lineCount
                required property string folder
                objectName: "fileRow" + index
                width: column.width
                padding: 8
                focusPolicy: Qt.StrongFocus
                onClicked: root.open(index)
                swipe.onCompleted: root.list.remove(index)
                Keys.onDeletePressed: root.list.remove(index)
                ToolTip.visible: hovered && folder !== ""
                ToolTip.delay: 800
                ToolTip.text: folder

                TapHandler {
                    acceptedButtons: Qt.RightButton
                    onTapped: menu.popup()
                }
                Menu {
                    id: menu
                    MenuItem {
                        text: "删除 (Delete)"
                        onTriggered: root.list.remove(row.index)
                    }
                }

                swipe.left: Rectangle {
                    width: row.width
                    height: row.height
                    color: Theme.accent
                }
                swipe.right: Rectangle {
                    width: row.width
                    height: row.height
                    color: Theme.accent
                }

                background: Rectangle {
                    color: row.visualFocus ? Qt.rgba(0.5, 0.5, 0.5, 0.18) : (row.hovered ? Qt.rgba(0.5, 0.5, 0.5, 0.08) : "transparent")
                    Rectangle {
                        width: parent.width
                        height: 1
                        color: Qt.rgba(0.5, 0.5, 0.5, 0.2)
                    }
                }

                contentItem: Column {
                    spacing: 2
                    RowLayout {
                        width: parent.width
                        spacing: 4
                        Label {
                            text: (row.index + 1) + "."
                            font.family: "monospace"
                            font.bold: true
                        }
                        Label {
                            objectName: "rowTitle"
                            Layout.maximumWidth: implicitWidth
                            elide: Text.ElideMiddle
                            text: row.title
                        }
                        Label {
                            objectName: "rowCount"
                            text: row.lineCount
                            font.pixelSize: 12
                        }
                        Item {
                            Layout.fillWidth: true
                        }
                    }
                    Label {
                        visible: row.folder !== ""
                        width: parent.width
                        elide: Text.ElideMiddle
                        text: row.folder
                        font.pixelSize: 11
                        color: row.Material.secondaryTextColor
                    }
                }
            }
        }
    }

    FileCodeDialog {
        id: codes
    }
}
