// Not bound: SwipeDelegate instantiates its panes from components, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// A card of file paths under a header that opens and closes it: one row per file (its name,
// its folder under it). The header has the clear button while there are files and, with
// `canImport`, the import button. A click on a row opens the file in the text viewer; swiping
// it aside, its menu or Delete reports removed(index).
Control {
    id: root

    property string title
    property var files: []
    property bool expanded: true
    property bool canImport: false

    signal toggled
    signal cleared
    signal imported
    signal removed(int index)

    padding: 0
    implicitHeight: column.implicitHeight

    background: Rectangle {
        radius: 9
        color: Theme.dark ? "#424242" : "#ffffff"
        border.width: 1
        border.color: Theme.dark ? Qt.rgba(1, 1, 1, 0.06) : Qt.rgba(0, 0, 0, 0.08)
    }

    contentItem: Column {
        id: column

        ItemDelegate {
            id: header
            width: parent.width
            focusPolicy: Qt.StrongFocus
            onClicked: root.toggled()
            Keys.onReturnPressed: clicked()
            contentItem: RowLayout {
                spacing: 4
                Label {
                    Layout.fillWidth: true
                    text: root.title
                    font.bold: true
                }
                IconToolButton {
                    objectName: "clearButton"
                    visible: root.files.length > 0
                    name: "clear"
                    tip: "清空"
                    onClicked: root.cleared()
                }
                IconToolButton {
                    objectName: "importButton"
                    visible: root.canImport
                    name: "file"
                    tip: "导入文件"
                    onClicked: root.imported()
                }
                Label {
                    text: root.expanded ? "▴" : "▾"
                    color: header.Material.secondaryTextColor
                    font.pixelSize: 16
                }
            }
        }

        Repeater {
            objectName: "rows"
            model: root.expanded ? root.files : []
            delegate: SwipeDelegate {
                id: row
                required property int index
                required property string modelData
                objectName: "row" + index
                width: column.width
                padding: 8
                focusPolicy: Qt.StrongFocus
                onClicked: Router.push("/text_viewrer", modelData)
                swipe.onCompleted: root.removed(index)
                Keys.onDeletePressed: root.removed(index)

                TapHandler {
                    acceptedButtons: Qt.RightButton
                    onTapped: menu.popup()
                }
                Menu {
                    id: menu
                    MenuItem {
                        text: "移出列表 (Delete)"
                        onTriggered: root.removed(row.index)
                    }
                }
                swipe.left: Rectangle {
                    width: row.width
                    height: row.height
                    color: Theme.accent
                }
                swipe.right: Rectangle {
                    width: row.width
                    height: row.height
                    color: Theme.accent
                }
                background: Rectangle {
                    color: row.visualFocus ? Qt.rgba(0.5, 0.5, 0.5, 0.18) : (row.hovered ? Qt.rgba(0.5, 0.5, 0.5, 0.08) : "transparent")
                    Rectangle {
                        width: parent.width
                        height: 1
                        color: Qt.rgba(0.5, 0.5, 0.5, 0.2)
                    }
                }
                contentItem: Column {
                    spacing: 2
                    Label {
                        objectName: "name"
                        width: parent.width
                        elide: Text.ElideMiddle
                        text: row.modelData.split("/").pop()
                    }
                    Label {
                        width: parent.width
                        elide: Text.ElideMiddle
                        text: row.modelData.substring(0, row.modelData.lastIndexOf("/"))
                        font.pixelSize: 11
                        color: row.Material.secondaryTextColor
                    }
                }
            }
        }
    }
}
