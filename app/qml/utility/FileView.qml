pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// One file of the file browser, titled with its name: the text of a .log, .txt or .json
// file, else its size in bytes; read once after the first frame.
BaseWidget {
    id: root

    property string path
    property var callback: null
    readonly property string text: root.model.text

    title: path.substring(path.lastIndexOf("/") + 1)
    model: FileTextModel {}
    onModelReady: m => m.load(root.path)

    ScrollView {
        anchors.fill: parent

        TextArea {
            objectName: "fileText"
            readOnly: true
            selectByMouse: true
            wrapMode: TextArea.Wrap
            padding: 9
            text: root.model.text
            font.family: "Noto Sans Mono CJK SC"
            font.pixelSize: 13
            background: null
        }
    }
}
