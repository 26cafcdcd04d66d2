pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// "应用目录": the read-only browser of the program's documents folder, where the tools save
// their files (the desktop's counterpart of the application's external storage). Its one row
// is that folder, once it exists.
BaseWidget {
    id: root

    readonly property alias list: list

    title: "应用目录"
    model: FileListModel {}
    onModelReady: m => m.setPaths(Settings.filesDirectory !== "" ? [Settings.filesDirectory] : [])

    FileList {
        id: list
        objectName: "fileList"
        anchors.fill: parent
        model: root.model
        // The browser reports the paths it opens to nobody.
        callback: path => {}
    }
}
