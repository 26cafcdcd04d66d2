pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Dialogs
import Kelto.App

// The desktop's file choosers: one group ("text": txt, zsm, jsm, ymt; or "image": jpg, png;
// given extensions replace the group's), several files or one, or a folder whose entries
// (sub-folders too) are the result. `done` reports the local paths, empty when cancelled. Both
// open in the folder last chosen from while the program runs (Helpers.lastFolder).
Item {
    id: root

    property bool allowMultiple: false
    property var allowedExtensions: null
    property bool folder: false
    property string type: "any"

    readonly property string group: type === "image" ? "图片" : "文本文件"
    readonly property var extensions: allowedExtensions && allowedExtensions.length > 0
                                      ? allowedExtensions
                                      : (type === "image" ? ["jpg", "png"]
                                                          : ["txt", "zsm", "jsm", "ymt"])

    signal done(var paths)

    function open() {
        if (!Helpers.openDialog(folder ? folderDialog : fileDialog))
            root.done([]);
    }

    FileDialog {
        id: fileDialog
        fileMode: root.allowMultiple ? FileDialog.OpenFiles : FileDialog.OpenFile
        nameFilters: [root.group + " (" + root.extensions.map(e => "*." + e).join(" ") + ")"]
        currentFolder: Helpers.lastFolder
        onAccepted: {
            if (selectedFiles.length > 0)
                Helpers.lastFolder = Qt.resolvedUrl(String(selectedFiles[0]).replace(/\/[^\/]*$/, ""));
            root.done(selectedFiles.map(u => Platform.localPath(u)));
        }
        onRejected: root.done([])
    }

    FolderDialog {
        id: folderDialog
        currentFolder: Helpers.lastFolder
        onAccepted: {
            Helpers.lastFolder = selectedFolder;
            root.done(Platform.getFilesInPath(Platform.localPath(selectedFolder)));
        }
        onRejected: root.done([])
    }
}
