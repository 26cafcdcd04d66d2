import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The full-height sheet of a ticket list's "号码分布": a title bar over the distribution panel
// of the given lines. Esc, a click outside or the close button closes it.
Drawer {
    id: root

    property int game
    property var lines: []

    function show(codes) {
        lines = codes;
        loader.active = false;
        loader.active = true;
        open();
    }

    objectName: "disSheet"
    edge: Qt.BottomEdge
    // Sized from the window's overlay: a popup has no Window attached property.
    width: Overlay.overlay ? Overlay.overlay.width : 800
    height: Overlay.overlay ? Overlay.overlay.height : 600
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.accent: Theme.accent
    onClosed: loader.active = false

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Label {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                text: "号码分布"
                font.pixelSize: 16
                font.weight: Font.Medium
            }
            IconToolButton {
                objectName: "closeSheet"
                Layout.rightMargin: 6
                name: "close"
                tip: "关闭 (Esc)"
                color: root.Material.foreground
                onClicked: root.close()
            }
        }

        Loader {
            id: loader
            Layout.fillWidth: true
            Layout.fillHeight: true
            active: false
            sourceComponent: Flickable {
                contentWidth: width
                contentHeight: panel.implicitHeight + 12
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                CodeDisWidget {
                    id: panel
                    width: Math.min(parent.width - 24, 960)
                    x: (parent.width - width) / 2
                    game: root.game
                    fileCode: ({
                            "c": root.lines
                        })
                }
            }
        }
    }
}
