import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The content of a ticket list's comparison sheet: the tickets' prize levels over the draws
// before `issue` (0: the whole history), one row per level and hit value. It asks once, when
// it is made; an error reply shows its message and asks 3 seconds later to be closed
// (closeRequested), which its sheet honours only while it is still open.
Item {
    id: root

    required property int game
    required property string codes
    property var issue: 0
    readonly property alias model: hits
    readonly property alias list: rows
    readonly property alias detailsSheet: details
    readonly property alias closeTimer: closeTimer

    signal closeRequested

    objectName: "hisCodeHit"
    Component.onCompleted: hits.queryFile(root.codes, root.issue)

    HistoryHitModel {
        id: hits
        game: root.game
        onFailed: closeTimer.restart()
    }

    Timer {
        id: closeTimer
        interval: 3000
        onTriggered: root.closeRequested()
    }

    HitDetailsSheet {
        id: details
    }

    Label {
        objectName: "hitError"
        anchors.centerIn: parent
        width: parent.width - 32
        visible: hits.error
        text: hits.errorText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: 16
        color: Theme.accent
    }

    BusyIndicator {
        anchors.centerIn: parent
        width: 21 * 2
        height: width
        visible: hits.busy
        running: visible
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        visible: !hits.busy && !hits.error

        ShadowTile {
            Layout.fillWidth: true
            radius: 0
            RowLayout {
                anchors.fill: parent
                Label {
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    text: "您选择的号码在历史期中奖情况"
                    font.pixelSize: 16
                    font.weight: Font.Medium
                    elide: Text.ElideRight
                }
                IconToolButton {
                    objectName: "closeButton"
                    Layout.rightMargin: 6
                    name: "close"
                    tip: "关闭 (Esc)"
                    color: root.Material.foreground
                    onClicked: root.closeRequested()
                }
            }
        }

        ListView {
            id: rows
            objectName: "hitRows"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: hits.rows
            boundsBehavior: Flickable.StopAtBounds
            keyNavigationEnabled: true
            ScrollBar.vertical: ScrollBar {}
            delegate: DltHitRowCodeWidget {
                game: root.game
                // Through root: inside the delegate the bare names are its own properties.
                hits: root.model
                sheet: root.detailsSheet
            }
        }
    }
}
