// Not bound: StepTitle instantiates its trailing component in a Loader, which Qt 6.4 refuses
// for bound ones.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Dialogs
import QtQuick.Layouts
import Kelto.App

// The code basket panel of a game: the header (clear all, new basket, import files), one row
// per basket, the current step's toolbar (clear, paste, import, undo, redo) with the tool
// menu, and the current step's codes. The host gives the controller, the title and the step.
// Keys while the panel has the focus: Ctrl+Z undo, Ctrl+Y redo, Ctrl+V paste, Ctrl+C copy.
FocusScope {
    id: root

    required property BucketController controller
    property string title: "号码篮"
    property int step: 3
    readonly property BucketModel model: bucketModel
    // The shown viewer (the Repeater's one item: a new model of the same length makes a new
    // one without a change of its count).
    property Item viewer: null
    // The last shown viewer's height, which the next one keeps until its first page comes.
    property real _viewerHeight: 0

    function clearAll() {
        Helpers.showFilterDialog(root, "是否清空当前号码篮？", () => bucketModel.emptyFile());
    }

    function addBasket() {
        bucketModel.add("", "", 0, "");
    }

    function importFiles() {
        Helpers.pickFiles(root, { allowMultiple: true, allowedExtensions: ["txt"] }).then(paths => {
            if (paths.length > 0)
                root.controller.openMultipleFile(paths);
        });
    }

    function importFile() {
        Helpers.pickFiles(root, { allowedExtensions: ["txt"] }).then(paths => {
            if (paths.length > 0)
                root.controller.openFile(paths[0]);
        });
    }

    function pasteCodes() {
        root.controller.pasteCode(Platform.clipboardText());
    }

    function undo() {
        bucketModel.undo(bucketModel.selectedKey);
    }

    function redo() {
        bucketModel.redo(bucketModel.selectedKey);
    }

    function copyCodes() {
        if (!bucketModel.hasCurrent)
            return;
        if (bucketModel.copyNeedsAsking())
            Helpers.showFilterDialog(root, bucketModel.copyQuestion(), () => bucketModel.copyCodes());
        else
            bucketModel.copyCodes();
    }

    function renameBasket(key, caption) {
        Helpers.showTextInputBox(root, "重命名", caption).then(text => {
            if (text !== null)
                root.controller.rename(key, text);
        });
    }

    // A tool-menu value.
    function runTool(value) {
        if (value === "code.copy")
            copyCodes();
        else if (value === "code.save")
            bucketModel.saveCodes();
        else if (value === "code.hit")
            Router.push("/stats_hit", {
                "id": root.controller.lot,
                "files": [{
                        "b": bucketModel.key,
                        "f": bucketModel.caption
                    }]
            });
        else if (value === "code.dis")
            Helpers.developing(root);
        else
            bucketModel.runTool(value);
    }

    function _init() {
        if (root.visible)
            bucketModel.init(root.controller);
    }

    implicitHeight: column.implicitHeight
    Component.onCompleted: _init()
    onVisibleChanged: _init()

    Keys.onPressed: event => {
        if (event.modifiers !== Qt.ControlModifier)
            return;
        if (event.key === Qt.Key_Z && bucketModel.hasCurrent)
            root.undo();
        else if (event.key === Qt.Key_Y && bucketModel.hasCurrent)
            root.redo();
        else if (event.key === Qt.Key_V)
            root.pasteCodes();
        else if (event.key === Qt.Key_C)
            root.copyCodes();
        else
            return;
        event.accepted = true;
    }

    BucketModel {
        id: bucketModel
        onNotify: text => Helpers.showNotification(root, text)
        onClipboard: text => Helpers.clipboardText(root, text)
        onSavedFiles: lines => Helpers.showBox(root, lines.join("\n"), "保存完毕")
        onDeveloping: Helpers.developing(root)
        onAskSavePath: (name, folder) => {
            if (folder !== "")
                saveDialog.currentFolder = Platform.fileUrl(folder);
            saveDialog.selectedFile = Platform.fileUrl((folder !== "" ? folder : Settings.filesDirectory) + "/" + name);
            Helpers.openDialog(saveDialog);
        }
    }

    FileDialog {
        id: saveDialog
        fileMode: FileDialog.SaveFile
        nameFilters: ["文本文件 (*.txt)"]
        onAccepted: {
            const path = Platform.localPath(selectedFile);
            Settings.lastSaveFolder = path.substring(0, path.lastIndexOf("/"));
            bucketModel.saveCodesTo(path);
        }
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        spacing: 0

        StepTitle {
            id: header
            objectName: "header"
            Layout.fillWidth: true
            step: root.step
            title: root.title
            focusPolicy: Qt.NoFocus
            trailing: Component {
                Row {
                    spacing: 0
                    BusyIndicator {
                        objectName: "busy"
                        running: bucketModel.busy
                        visible: running
                        width: 28
                        height: 28
                    }
                    IconToolButton {
                        objectName: "clearAll"
                        name: "delete"
                        tip: "清空所有号码"
                        onClicked: root.clearAll()
                    }
                    IconToolButton {
                        objectName: "addBasket"
                        name: "add"
                        tip: "新增号码"
                        onClicked: root.addBasket()
                    }
                    IconToolButton {
                        objectName: "importFiles"
                        name: "folder"
                        tip: "导入多个文件"
                        onClicked: root.importFiles()
                    }
                }
            }
        }

        ListView {
            id: baskets
            objectName: "baskets"
            Layout.fillWidth: true
            // By the count of its 40-high rows, not by contentHeight: a list reset (the reply to
            // an undo) makes the view estimate its content again for a frame or two, and the
            // toolbar below would jump away from under the pointer.
            Layout.preferredHeight: Math.min(count * 40, 40 * 5.5)
            visible: count > 0
            clip: true
            interactive: contentHeight > height
            boundsBehavior: Flickable.StopAtBounds
            model: bucketModel.items
            // Off while the rows fit: even unseen, the bar takes the presses on the rows'
            // trailing edge, where a delete swipe starts.
            ScrollBar.vertical: ScrollBar {
                policy: baskets.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
            }

            delegate: BucketRow {
                onClicked: bucketModel.onChange(key)
                onRemoveRequested: bucketModel.remove(key)
                onRenameRequested: root.renameBasket(key, caption)
            }
        }

        RowLayout {
            objectName: "toolbar"
            visible: bucketModel.hasCurrent
            Layout.fillWidth: true
            Layout.leftMargin: 4
            spacing: 0

            IconToolButton {
                objectName: "clearStep"
                name: "clear"
                tip: "清空号码"
                onClicked: bucketModel.clearFile()
            }
            IconToolButton {
                objectName: "paste"
                name: "paste"
                tip: "粘贴号码"
                onClicked: root.pasteCodes()
            }
            IconToolButton {
                objectName: "importFile"
                name: "file"
                tip: "导入号码"
                onClicked: root.importFile()
            }
            IconToolButton {
                objectName: "undo"
                name: "restore"
                tip: "撤销"
                onClicked: root.undo()
            }
            IconToolButton {
                objectName: "redo"
                name: "refresh"
                tip: "恢复"
                onClicked: root.redo()
            }
            Item {
                Layout.fillWidth: true
            }
            IconToolButton {
                id: toolButton
                objectName: "tools"
                visible: bucketModel.menu.length > 0
                name: "menu"
                tip: "工具"
                onClicked: toolMenu.popup(toolButton, toolButton.width - toolMenu.width, toolButton.height)
            }
        }

        Rectangle {
            visible: bucketModel.hasCurrent
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: root.Material.dividerColor
        }

        // The viewer is made anew for every step: it lies in a slot of its own, so that the
        // column's layout never holds an item that is being deleted (Qt 6.4's layouts can read
        // such an item while they arrange).
        Item {
            id: viewerSlot
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 54
            implicitHeight: root.viewer ? root.viewer.implicitHeight : 54

            Repeater {
                id: viewers
                model: [bucketModel.key]
                onItemAdded: (index, item) => root.viewer = item
                onItemRemoved: (index, item) => {
                    if (root.viewer === item)
                        root.viewer = null;
                }

                BucketCode {
                    required property string modelData
                    anchors.fill: parent
                    lot: root.controller.lot
                    setKey: modelData
                    controller: root.controller
                    heldHeight: root._viewerHeight
                    onSettledHeightChanged: if (settledHeight > 0)
                        root._viewerHeight = settledHeight
                }
            }
        }
    }

    // Popups do not follow the window's theme by themselves. Opened under the button's right
    // edge, it keeps clear of the window's edges.
    Menu {
        id: toolMenu
        objectName: "toolMenu"
        Material.theme: Theme.dark ? Material.Dark : Material.Light
        margins: 8
    }

    Instantiator {
        model: bucketModel.menu
        onObjectAdded: (index, object) => toolMenu.insertItem(index, object)
        onObjectRemoved: (index, object) => toolMenu.removeItem(object)

        delegate: MenuItem {
            id: item
            required property var modelData
            readonly property bool divider: modelData.value === ""
            objectName: divider ? "divider" : modelData.value
            text: divider ? "" : modelData.text
            enabled: !divider
            height: divider ? 9 : implicitHeight
            onTriggered: root.runTool(modelData.value)

            Rectangle {
                visible: item.divider
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                height: 1
                color: toolMenu.Material.dividerColor
            }
        }

    }
}
