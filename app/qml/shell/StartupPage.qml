pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// Start-up progress; when the local server cannot be reached, the reason and a retry button.
Page {
    id: root

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(root.width - 48, 420)
        spacing: 16

        Label {
            Layout.alignment: Qt.AlignHCenter
            text: "Vantrel"
            font.pixelSize: 32
        }

        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            running: Startup.busy
            visible: Startup.busy
        }

        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            visible: Startup.busy
            text: Startup.stageText
        }

        Label {
            objectName: "errorText"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            visible: Startup.error
            color: root.Material.color(Material.Red)
            text: Startup.errorText
        }

        Button {
            objectName: "retryButton"
            Layout.alignment: Qt.AlignHCenter
            visible: Startup.error
            text: "重试"
            onClicked: Startup.retry()
        }
    }
}
