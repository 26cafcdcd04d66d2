// Not bound: SwipeDelegate instantiates its panes from components, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// One basket: "<n>. <caption>", the current step's count with its rate, and the step's time
// at the end. A click selects it. Swiped from the trailing edge it reports removeRequested at
// once; from the leading edge renameRequested, then springs back. The right-click menu offers
// both.
SwipeDelegate {
    id: row

    required property int index
    required property string key
    required property string caption
    required property int count
    required property string rate
    required property string time
    required property bool selected

    signal renameRequested
    signal removeRequested

    objectName: "basket" + index
    width: ListView.view ? ListView.view.width : implicitWidth
    height: 40
    highlighted: selected
    focusPolicy: Qt.StrongFocus
    topPadding: 0
    bottomPadding: 0
    leftPadding: 12
    rightPadding: 12
    ToolTip.visible: hovered && !swipe.position
    ToolTip.delay: 800
    ToolTip.text: "右键：重命名、删除"

    swipe.onCompleted: {
        if (swipe.position < 0) {
            removeRequested();
        } else {
            swipe.close();
            renameRequested();
        }
    }

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: point => menu.popup(point.position.x, point.position.y)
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
        color: row.selected ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, Theme.dark ? 0.32 : 0.14)
             : row.hovered ? Qt.rgba(0.5, 0.5, 0.5, 0.1) : "transparent"
        border.width: row.visualFocus ? 2 : 0
        border.color: Theme.accent
    }

    contentItem: RowLayout {
        spacing: 8

        Label {
            objectName: "title"
            text: (row.index + 1) + ". " + row.caption
            font.pixelSize: 15
            elide: Text.ElideRight
            // Whole pixels: the layout rounds a fractional width down, which elides a caption
            // that fits.
            Layout.preferredWidth: Math.ceil(implicitWidth)
            Layout.maximumWidth: Math.ceil(implicitWidth)
            Layout.fillWidth: true
        }

        Label {
            objectName: "count"
            text: row.count + " 行" + row.rate
            font.pixelSize: 12
            font.family: "Noto Sans Mono CJK SC"
            color: row.Material.secondaryTextColor
        }

        Item {
            Layout.fillWidth: true
        }

        Label {
            objectName: "time"
            text: row.time
            font.pixelSize: 12
            font.family: "Noto Sans Mono CJK SC"
            color: row.Material.secondaryTextColor
        }
    }
}
