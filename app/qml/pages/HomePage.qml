pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// Stands for the start page until it is built on the shell: the local server and the way to
// the settings.
BaseWidget {
    id: root

    title: "Vantrel"

    DoubleBackToCloseApp {
        anchors.fill: parent
        snackBarText: "再按一次返回键，退出Vantrel"

        ColumnLayout {
            anchors.centerIn: parent
            spacing: 16

            Label {
                Layout.alignment: Qt.AlignHCenter
                text: "本地服务 " + Startup.server
                color: root.Material.secondaryTextColor
            }

            Button {
                objectName: "settingsButton"
                Layout.alignment: Qt.AlignHCenter
                text: "设置"
                highlighted: true
                focus: true
                onClicked: Router.push("/settings")
            }
        }
    }
}
