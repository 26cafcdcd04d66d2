pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// "自定义查询" of the trend tables: the history query of the model's game; a query reloads the
// table and closes the sheet. Esc closes it.
Drawer {
    id: root

    property TableModel model: null
    readonly property alias content: content

    objectName: "tableQuerySheet"
    edge: Qt.BottomEdge
    width: Overlay.overlay ? Overlay.overlay.width : 800
    height: Math.min(sheetContent.implicitHeight, Overlay.overlay ? Overlay.overlay.height : 800)
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.accent: Theme.accent
    onOpened: content.forceActiveFocus()

    Column {
        id: sheetContent
        width: parent.width

        RowLayout {
            width: parent.width
            Label {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                text: "自定义查询"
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

        QueryContent {
            id: content
            objectName: "queryContent"
            width: Math.min(parent.width, 760)
            height: implicitHeight
            anchors.horizontalCenter: parent.horizontalCenter
            game: root.model ? root.model.game : 0
            showQueryButton: true
            popOnQuery: true
            onReported: q => root.model.updateQ(q.json)
            onCloseRequested: root.close()
        }

        Item {
            width: 1
            height: 12
        }
    }
}
