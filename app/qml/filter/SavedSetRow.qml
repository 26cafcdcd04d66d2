// Not bound: SwipeDelegate instantiates its panes from components, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// One saved condition set: "<n>. <caption>", the time it was last saved (a file entry shows
// its folder instead), and the buttons "单期校验" and, where the game replays, "多期模拟". A
// click (or Enter) loads it.
// A stored set swiped from the trailing edge reports removeRequested at once; from the leading
// edge renameRequested, then springs back; its right-click menu offers both. File entries
// can neither be renamed nor deleted, so they do not slide and have no menu.
SwipeDelegate {
    id: row

    required property int index
    required property string key
    required property string caption
    required property string updated
    required property string folder
    required property bool isFile
    // Whether the game's sets can be replayed: "多期模拟" shows only then.
    property bool replayable: true

    signal renameRequested
    signal removeRequested
    signal checkRequested
    signal replayRequested

    objectName: "savedSet" + index
    width: ListView.view ? ListView.view.width : implicitWidth
    height: 52
    focusPolicy: Qt.StrongFocus
    swipe.enabled: !isFile
    topPadding: 0
    bottomPadding: 0
    leftPadding: 16
    rightPadding: 8
    ToolTip.visible: hovered && !isFile && !swipe.position
    ToolTip.delay: 800
    ToolTip.text: "右键：重命名、删除"

    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    swipe.onCompleted: {
        if (swipe.position < 0) {
            removeRequested();
        } else {
            swipe.close();
            renameRequested();
        }
    }

    // A right click opens a stored set's menu and does nothing on a file entry; it is taken
    // here, so that the delegate does not count it as a click (which loads the entry).
    MouseArea {
        anchors.fill: parent
        z: 1
        acceptedButtons: Qt.RightButton
        onClicked: mouse => {
            if (!row.isFile)
                menu.popup(mouse.x, mouse.y);
        }
    }

    // Popups do not follow the window's theme by themselves.
    Menu {
        id: menu
        objectName: "rowMenu"
        Material.theme: Theme.dark ? Material.Dark : Material.Light
        MenuItem {
            text: "重命名"
            onTriggered: row.renameRequested()
        }
        MenuItem {
            text: "删除"
            onTriggered: row.removeRequested()
        }
    }

    swipe.left: SlideBackgroundRename {
        width: row.width
        height: row.height
    }

    swipe.right: SlideBackgroundDelete {
        width: row.width
        height: row.height
    }

    background: Rectangle {
        color: row.down ? Qt.rgba(0.5, 0.5, 0.5, 0.18) : row.hovered ? Qt.rgba(0.5, 0.5, 0.5, 0.1) : "transparent"
        border.width: row.visualFocus ? 2 : 0
        border.color: Theme.accent

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: row.Material.dividerColor
        }
    }

    contentItem: RowLayout {
        spacing: 8

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Label {
                objectName: "title"
                Layout.fillWidth: true
                text: (row.index + 1) + ". " + row.caption
                font.pixelSize: 15
                elide: Text.ElideRight
            }

            Label {
                objectName: "subtitle"
                Layout.fillWidth: true
                visible: text !== ""
                text: row.isFile ? row.folder : row.updated
                font.pixelSize: 12
                font.family: row.isFile ? row.font.family : "Noto Sans Mono CJK SC"
                color: row.Material.secondaryTextColor
                elide: Text.ElideMiddle
            }
        }

        IconToolButton {
            objectName: "checkButton"
            name: "build"
            tip: "单期校验"
            onClicked: row.checkRequested()
        }

        IconToolButton {
            objectName: "replayButton"
            visible: row.replayable
            name: "trend"
            tip: "多期模拟"
            onClicked: row.replayRequested()
        }
    }
}
