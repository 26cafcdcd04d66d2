import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The chart screens' "自定义查询" sheet (not modal): the history query panel of the game,
// starting from its stored query; the panel's query button stores the query, hands it over
// (queried(json)) and closes the sheet. Esc or the close button closes it.
Drawer {
    id: root

    property int game: 0
    readonly property alias content: loader.item

    signal queried(string json)

    function openFor(game) {
        root.game = game;
        loader.active = false;
        loader.active = true;
        open();
    }

    objectName: "chartQuerySheet"
    edge: Qt.BottomEdge
    width: Overlay.overlay ? Overlay.overlay.width : 800
    height: column.implicitHeight
    modal: false
    focus: true
    closePolicy: Popup.CloseOnEscape
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.accent: Theme.accent
    onOpened: if (loader.item) loader.item.forceActiveFocus()

    Column {
        id: column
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

        Loader {
            id: loader
            active: false
            width: Math.min(parent.width, 760)
            anchors.horizontalCenter: parent.horizontalCenter
            sourceComponent: QueryContent {
                objectName: "queryContent"
                height: implicitHeight
                game: root.game
                showQueryButton: true
                popOnQuery: true
                onReported: q => root.queried(q.json)
                onCloseRequested: root.close()
            }
        }
    }
}
