pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// Stands for the start page until the screens are built on the shell.
Page {
    id: root

    header: ToolBar {
        Label {
            anchors.centerIn: parent
            text: "Vantrel"
            font.pixelSize: 20
        }
    }

    Label {
        anchors.centerIn: parent
        text: "本地服务 " + Startup.server
    }
}
