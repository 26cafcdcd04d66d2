pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import Kelto.App

// The icon of a file row (FileListModel's icon kind); pictures show themselves, 30 × 30.
Item {
    id: root

    required property string kind
    required property string path

    implicitWidth: 30
    implicitHeight: 30

    Image {
        anchors.fill: parent
        visible: root.kind === "image"
        source: root.kind === "image" ? Platform.fileUrl(root.path) : ""
        sourceSize: Qt.size(60, 60)
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
    }

    Icon {
        anchors.centerIn: parent
        visible: root.kind !== "image"
        size: 26
        name: root.kind === "text" ? "doc" : root.kind
        color: root.kind === "android" ? Material.color(Material.Green)
             : root.kind === "book" ? Material.color(Material.Teal)
             : root.kind === "folder" ? Theme.accent
             : root.Material.hintTextColor
    }
}
