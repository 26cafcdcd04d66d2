pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The codes of one code source, read-only: the file's name and a close button over a list of
// numbered, selectable lines (built as they scroll into view). Esc closes it.
Dialog {
    id: root

    property var codes: []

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
            text: root.title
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
        model: root.codes.length
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        delegate: Rectangle {
            id: line
            required property int index
            width: ListView.view.width
            height: 26
            color: index % 2 === 1 ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.03)
                                   : Qt.rgba(0.62, 0.62, 0.62, 0.03)
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 6
                spacing: 8
                Label {
                    text: (line.index + 1) + "."
                    font.family: "monospace"
                }
                TextEdit {
                    Layout.fillWidth: true
                    readOnly: true
                    selectByMouse: true
                    text: root.codes[line.index] ?? ""
                    font.family: "monospace"
                    font.pixelSize: 12
                    color: line.Material.foreground
                }
            }
        }
    }
}
