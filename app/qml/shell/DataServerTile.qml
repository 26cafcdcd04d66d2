pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// "数据服务器": the address of the data server that brings matches, odds and new draws, box key
// "ServerUrl". "保存" (or Enter) writes it and synchronises at once; the line under the field
// tells the progress and the result. An empty field saves no server.
Control {
    id: root

    readonly property alias model: server
    readonly property alias field: field

    width: parent ? parent.width : implicitWidth
    leftPadding: 16
    rightPadding: 12
    topPadding: 8
    bottomPadding: 8

    DataServerModel {
        id: server
        onUrlChanged: field.text = server.url
        onSaved: Helpers.showNotification(root, "已保存", 2)
        onMessage: text => Helpers.showNotification(root, text, 3)
    }

    Component.onCompleted: server.load()

    contentItem: ColumnLayout {
        spacing: 4

        RowLayout {
            spacing: 16

            Icon {
                name: "link"
                size: 22
                color: root.Material.secondaryTextColor
            }
            Label {
                text: "数据服务器"
                font.pixelSize: 15
            }
            TextField {
                id: field
                objectName: "dataServerField"
                Layout.fillWidth: true
                placeholderText: "http://主机:端口/"
                Accessible.name: "数据服务器"
                selectByMouse: true
                onAccepted: server.save(text)
            }
            Button {
                objectName: "dataServerSave"
                text: "保存"
                enabled: !server.busy
                onClicked: server.save(field.text)
            }
        }
        RowLayout {
            visible: server.syncText !== ""
            Layout.leftMargin: 38
            spacing: 8
            BusyIndicator {
                visible: server.syncing
                running: server.syncing
                Layout.preferredWidth: 20
                Layout.preferredHeight: 20
            }
            Label {
                objectName: "dataServerSync"
                Layout.fillWidth: true
                text: server.syncText
                wrapMode: Text.Wrap
            }
        }
        Label {
            Layout.fillWidth: true
            Layout.leftMargin: 38
            text: "比赛、赔率与新的开奖只来自数据服务器；未填写时只使用随程序提供的历史开奖。"
            color: root.Material.secondaryTextColor
            font.pixelSize: 12
            wrapMode: Text.Wrap
        }
    }
}
