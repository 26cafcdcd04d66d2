pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// While the settings are read from the local server; when that fails, the reason and a retry
// button.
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
            running: AppInit.busy
            visible: AppInit.busy
        }

        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            visible: AppInit.busy
            text: "正在读取设置…"
        }

        Label {
            objectName: "errorText"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            visible: AppInit.error
            color: root.Material.color(Material.Red)
            text: AppInit.errorText
        }

        Button {
            objectName: "retryButton"
            Layout.alignment: Qt.AlignHCenter
            visible: AppInit.error
            text: "重试"
            onClicked: AppInit.start()
        }
    }
}
