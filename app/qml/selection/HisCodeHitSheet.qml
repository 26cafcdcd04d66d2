pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The sheet of a ticket list's "历史测算": the draws of the game's whole history that the
// tickets would have won, best level first ("您选择的号码在历史期🀄️奖情况"). An error reply
// is shown in the sheet, which closes 3 seconds later.
Drawer {
    id: root

    property int game
    readonly property alias model: hits

    function show(codes, issue) {
        hits.load(game, codes, issue);
        open();
    }

    objectName: "historySheet"
    edge: Qt.BottomEdge
    // Sized from the window's overlay: a popup has no Window attached property.
    width: Overlay.overlay ? Overlay.overlay.width : 800
    height: (Overlay.overlay ? Overlay.overlay.height : 600) * 0.8
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.accent: Theme.accent

    HisCodeHitModel {
        id: hits
        onFailed: closeTimer.restart()
    }

    Timer {
        id: closeTimer
        interval: 3000
        onTriggered: root.close()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Label {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                text: "您选择的号码在历史期🀄️奖情况"
                font.pixelSize: 16
                font.weight: Font.Medium
                elide: Text.ElideRight
            }
            IconToolButton {
                Layout.rightMargin: 6
                name: "close"
                tip: "关闭 (Esc)"
                color: root.Material.foreground
                onClicked: root.close()
            }
        }

        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            visible: hits.busy
            running: visible
        }

        Label {
            objectName: "hitError"
            Layout.fillWidth: true
            Layout.margins: 16
            visible: hits.error
            text: hits.errorText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }

        Label {
            Layout.fillWidth: true
            Layout.margins: 16
            visible: !hits.busy && !hits.error && hits.rows.length === 0
            text: "暂无中奖记录"
            horizontalAlignment: Text.AlignHCenter
            color: root.Material.hintTextColor
        }

        ListView {
            id: rows
            objectName: "hitRows"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: hits.rows
            ScrollBar.vertical: ScrollBar {}
            delegate: ItemDelegate {
                id: row
                required property var modelData
                width: ListView.view.width
                contentItem: Column {
                    spacing: 2
                    Label {
                        text: row.modelData.title
                        font.weight: Font.Medium
                    }
                    Label {
                        width: parent.width
                        text: row.modelData.issues
                        wrapMode: Text.Wrap
                        font.pixelSize: 12
                        font.family: "Noto Sans Mono CJK SC"
                        color: row.Material.secondaryTextColor
                    }
                }
            }
        }
    }
}
