pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The header of a ticket list: "共 N 注，M 元" with the clear and copy buttons and the button
// of the actions menu (menuRequested).
Rectangle {
    id: root

    required property ListView view

    signal menuRequested(Item button)

    implicitHeight: 44
    color: Theme.dark ? "#383838" : "#eeeeee"
    radius: 4

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        spacing: 0

        Label {
            objectName: "totalText"
            Layout.fillWidth: true
            textFormat: Text.StyledText
            color: root.Material.secondaryTextColor
            readonly property string accent: "<font color=\"" + Theme.accent + "\">"
            readonly property QtObject list: root.view.selection.list
            text: "共" + accent + list.totalBets + "</font>注，" + accent + list.totalMoney + "</font>元"
            elide: Text.ElideRight
        }
        IconToolButton {
            objectName: "clearButton"
            name: "delete"
            tip: "清空"
            onClicked: root.view.selection.cleanCode()
        }
        IconToolButton {
            objectName: "copyButton"
            name: "copy"
            tip: "复制"
            onClicked: root.view.copyAll()
        }
        IconToolButton {
            id: more
            objectName: "actionsButton"
            name: "more"
            tip: "更多"
            onClicked: root.menuRequested(more)
        }
    }
}
