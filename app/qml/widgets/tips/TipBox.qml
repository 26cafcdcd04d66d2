pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// A tip under an emoji that folds open and shut on each click (or Enter, Space) of the emoji.
Column {
    id: root

    default property alias content: body.data
    property string icon: "💡"
    property bool initiallyFolded: false
    property bool folded: initiallyFolded

    width: parent ? parent.width : implicitWidth
    padding: 6
    spacing: 3

    Component.onCompleted: folded = initiallyFolded

    AbstractButton {
        objectName: "tipIcon"
        anchors.horizontalCenter: parent.horizontalCenter
        focusPolicy: Qt.StrongFocus
        hoverEnabled: true
        Accessible.name: root.folded ? "展开提示" : "收起提示"
        contentItem: Label {
            text: root.icon
            font.family: "Noto Color Emoji"
            font.pixelSize: 16
            color: "#9e9e9e"
            horizontalAlignment: Text.AlignHCenter
        }
        background: Rectangle {
            radius: 4
            color: "transparent"
            border.width: parent.visualFocus ? 1 : 0
            border.color: "#9e9e9e"
        }
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        onClicked: root.folded = !root.folded
    }

    Column {
        id: body
        objectName: "tipBody"
        visible: !root.folded
        width: root.width - 12
        spacing: 2
    }
}
