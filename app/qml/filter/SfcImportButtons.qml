import QtQuick
import QtQuick.Controls
import Kelto.App

// The import buttons of the batch and average-hit editors: "导入文件" (several files) and
// "导入目录" (a folder's entries); the picked paths go to `controller.loadPaths`.
Row {
    id: root

    required property var controller

    spacing: 0

    function pick(folder) {
        Helpers.pickFiles(root, {
            allowMultiple: true,
            folder: folder,
            type: "text"
        }).then(paths => {
            if (paths && paths.length > 0)
                root.controller.loadPaths(paths);
        });
    }

    BusyIndicator {
        visible: root.controller.busy
        running: visible
        width: 28
        height: 28
    }
    IconToolButton {
        objectName: "importFiles"
        name: "file"
        tip: "导入文件"
        onClicked: root.pick(false)
    }
    IconToolButton {
        objectName: "importFolder"
        name: "folder"
        tip: "导入目录"
        onClicked: root.pick(true)
    }
}
