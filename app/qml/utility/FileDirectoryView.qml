pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// One folder of the file browser, titled with its name and listed once after its first
// frame: its entries, or "No file " when it has none.
BaseWidget {
    id: root

    property string path
    property var callback: null
    readonly property alias list: list

    title: path.substring(path.lastIndexOf("/") + 1)
    model: FileListModel {}
    onModelReady: m => m.list(root.path)

    FileList {
        id: list
        objectName: "fileList"
        anchors.fill: parent
        model: root.model
        callback: root.callback
    }

    Label {
        objectName: "noFile"
        anchors.centerIn: parent
        visible: root.model.loaded && root.model.count === 0
        text: "No file "
    }
}
