pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The codes of one code source, read-only: the file's name and a close button over a list of
// numbered, selectable monospace lines in a 9:16 box, built as they scroll into view. Esc
// closes it.
Dialog {
    id: root

    // A CodeLinesModel.
    property var lines: null

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(420, (Overlay.overlay ? Overlay.overlay.width : 480) - 48)
    height: Math.min(width / 0.5625, (Overlay.overlay ? Overlay.overlay.height : 800) - 48)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: 8

    header: RowLayout {
        Label {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            objectName: "codeDialogTitle"
            text: root.lines ? root.lines.title : ""
            elide: Text.ElideMiddle
            font.bold: true
        }
        IconToolButton {
            name: "close"
            tip: "关闭"
            onClicked: root.close()
        }
    }

    contentItem: ListView {
        clip: true
        objectName: "codeLines"
        model: root.lines
        reuseItems: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        delegate: Rectangle {
            id: line
            required property int index
            required property int number
            required property string code
            width: ListView.view.width
            height: 26
            color: index % 2 === 1 ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.03)
                                   : Qt.rgba(0.62, 0.62, 0.62, 0.03)
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 6
                spacing: 8
                Label {
                    text: line.number + "."
                    font.family: "monospace"
                    font.pixelSize: 14
                    font.weight: Font.Medium
                }
                TextEdit {
                    Layout.fillWidth: true
                    readOnly: true
                    selectByMouse: true
                    text: line.code
                    font.family: "monospace"
                    font.pixelSize: 12
                    color: line.Material.foreground
                }
            }
        }
    }
}
