// Not bound: SwipeDelegate instantiates its panes from components, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The card of code files that a condition or a code tool works on, over a FileCodeListModel
// that edits the owner's list in place: the title, the tool buttons ("录入号码" with a code
// picker, "粘贴号码", "导入文件", "导入目录", "清空号码" while not empty) and one line per entry
// (number, file name or first ticket, line count; the folder under a file without lines).
// A click on the header folds the body; a click on a line edits a typed ticket in the picker,
// shows the codes or opens the file in the text viewer; swiping a line aside, its context menu
// or Delete removes it; Ctrl+V anywhere in the card pastes.
Control {
    id: root

    required property FileCodeListModel list
    property string title
    property bool tools: true
    property int game: 0
    // The code picker: true for the shell's, or a function (item, game, text) answering a
    // promise of a text; null or false for none.
    property var picker: null
    property real insets: 0
    readonly property var pickerFunction: typeof picker === "function"
                                          ? picker
                                          : (picker === true ? (item, game, text) => Helpers.showCodePicker(item, game, text) : null)

    padding: 0
    implicitWidth: 320
    implicitHeight: column.implicitHeight
    focusPolicy: Qt.ClickFocus

    function paste() {
        root.list.addText(Platform.clipboardText());
    }

    function importFiles(folder) {
        Helpers.pickFiles(root, {
            allowMultiple: true,
            folder: folder,
            type: "text"
        }).then(paths => {
            if (paths && paths.length > 0)
                root.list.addFiles(paths);
        });
    }

    function enter() {
        root.pickerFunction(root, root.game, "").then(text => {
            if (text)
                root.list.addText(text);
        });
    }

    // A tap on line `index`.
    function tap(index) {
        if (root.pickerFunction && root.list.lineCountAt(index) === 1) {
            root.pickerFunction(root, root.game, root.list.linesAt(index)[0]).then(text => {
                if (text)
                    root.list.replaceLine(index, text);
            });
            return;
        }
        root.list.game = root.game;
        root.list.open(index);
    }

    // The codes of entry `index` in a dialog; an entry without lines opens the text viewer.
    function showCodeDialog(index) {
        if (root.list.lineCountAt(index) === 0) {
            Router.push("/text_viewrer", root.list.pathAt(index));
            return null;
        }
        codes.lines = root.list.codesModel(index);
        codes.open();
        return codes;
    }

    Keys.onPressed: event => {
        if (event.matches(StandardKey.Paste)) {
            root.paste();
            event.accepted = true;
        }
    }

    Connections {
        target: root.list
        function onMessage(text) {
            Helpers.showMsg(root, text);
        }
        function onNotice(text) {
            Helpers.showNotification(root, text, 3);
        }
        function onShowCodes(index) {
            root.showCodeDialog(index);
        }
        function onOpenViewer(path) {
            Router.push("/text_viewrer", path);
        }
    }

    background: Rectangle {
        radius: 9
        color: Theme.dark ? "#424242" : "#ffffff"
        border.width: root.activeFocus ? 2 : 1
        border.color: root.activeFocus ? Theme.accent : (Theme.dark ? Qt.rgba(1, 1, 1, 0.06) : Qt.rgba(0, 0, 0, 0.08))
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
                Flow {
                    Layout.fillWidth: true
                    spacing: 21
                    Item {
                        visible: root.title !== ""
                        implicitWidth: titleLabel.implicitWidth
                        implicitHeight: Math.max(titleLabel.implicitHeight, tools.visible ? tools.implicitHeight : 0)
                        Label {
                            id: titleLabel
                            objectName: "fileListTitle"
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.title
                            font.bold: true
                        }
                    }
                    Row {
                        id: tools
                        visible: root.tools
                        spacing: 0
                        IconToolButton {
                            objectName: "enterButton"
                            visible: root.pickerFunction !== null
                            name: "add"
                            tip: "录入号码"
                            onClicked: root.enter()
                        }
                        IconToolButton {
                            objectName: "pasteButton"
                            name: "doc"
                            tip: "粘贴号码"
                            onClicked: root.paste()
                        }
                        IconToolButton {
                            objectName: "importButton"
                            name: "file"
                            tip: "导入文件"
                            onClicked: root.importFiles(false)
                        }
                        IconToolButton {
                            objectName: "folderButton"
                            name: "folder"
                            tip: "导入目录"
                            onClicked: root.importFiles(true)
                        }
                        IconToolButton {
                            objectName: "clearButton"
                            visible: root.list.count > 0
                            name: "clear"
                            tip: "清空号码"
                            onClicked: root.list.clear()
                        }
                    }
                }
                BusyIndicator {
                    objectName: "readingIndicator"
                    visible: root.list.busy
                    running: visible
                    implicitWidth: 24
                    implicitHeight: 24
                }
                Icon {
                    name: "expandMore"
                    size: 22
                    color: header.Material.secondaryTextColor
                    rotation: root.list.expanded ? 180 : 0
                    Behavior on rotation {
                        NumberAnimation {
                            duration: 200
                        }
                    }
                }
            }
        }

        Item {
            id: body
            objectName: "fileListBody"
            width: parent.width
            height: root.list.expanded ? bodyColumn.implicitHeight : 0
            clip: true
            visible: height > 0
            Behavior on height {
                NumberAnimation {
                    duration: 200
                    easing.type: Easing.InOutQuad
                }
            }

            Column {
                id: bodyColumn
                x: root.insets
                width: parent.width - 2 * root.insets

                Rectangle {
                    width: parent.width
                    height: 1
                    color: Qt.rgba(0.5, 0.5, 0.5, 0.25)
                }

                Label {
                    objectName: "emptyTip"
                    visible: root.list.count === 0
                    width: parent.width
                    padding: 12
                    text: "未选文件"
                    color: Material.hintTextColor
                }

                Repeater {
                    id: rows
                    objectName: "fileRows"
                    model: root.list

                    delegate: SwipeDelegate {
                        id: row
                        required property int index
                        required property string title
                        required property string lineCount
                        required property string folder
                        objectName: "fileRow" + index
                        width: bodyColumn.width
                        padding: 8
                        focusPolicy: Qt.StrongFocus
                        onClicked: root.tap(index)
                        swipe.onCompleted: root.list.remove(index)
                        Keys.onDeletePressed: root.list.remove(index)
                        Keys.onReturnPressed: root.tap(index)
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
                                objectName: "deleteItem"
                                text: "删除"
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
                                visible: row.index > 0
                                width: parent.width
                                height: 1
                                color: Qt.rgba(0.5, 0.5, 0.5, 0.2)
                            }
                        }

                        contentItem: Column {
                            spacing: 2
                            Row {
                                id: titleRow
                                width: parent.width
                                spacing: 4
                                Label {
                                    id: number
                                    text: (row.index + 1) + "."
                                    font.family: "monospace"
                                    font.pixelSize: 14
                                    font.weight: Font.Bold
                                }
                                Label {
                                    objectName: "rowTitle"
                                    width: Math.min(implicitWidth, titleRow.width - number.width - count.width - 2 * titleRow.spacing)
                                    elide: Text.ElideMiddle
                                    text: row.title
                                    font.family: "monospace"
                                    font.pixelSize: 14
                                    font.bold: true
                                }
                                Label {
                                    id: count
                                    objectName: "rowCount"
                                    anchors.baseline: number.baseline
                                    text: row.lineCount
                                    font.pixelSize: 12
                                }
                            }
                            Label {
                                objectName: "rowFolder"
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
        }
    }

    FileCodeDialog {
        id: codes
        objectName: "codeDialog"
    }
}
