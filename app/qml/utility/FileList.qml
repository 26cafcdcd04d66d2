pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The rows of a FileListModel: a folder by its name, a file with its icon, name, size and
// time. A click (or Enter) calls `callback` with the entry's path, then opens the folder's or
// the file's page.
ListView {
    id: root

    property var callback: null

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    keyNavigationEnabled: true
    activeFocusOnTab: true
    currentIndex: -1
    ScrollBar.vertical: ScrollBar {}

    function openEntry(path, isDir) {
        if (root.callback)
            root.callback(path);
        Helpers.host.pushPage(Qt.resolvedUrl(isDir ? "FileDirectoryView.qml" : "FileView.qml"), {
            path: path,
            callback: root.callback
        });
    }

    delegate: ItemDelegate {
        id: row

        required property int index
        required property string path
        required property string name
        required property bool isDir
        required property string iconKind
        required property string detail

        width: ListView.view.width
        highlighted: ListView.isCurrentItem && root.activeFocus
        focusPolicy: Qt.NoFocus
        topPadding: 8
        bottomPadding: 8
        leftPadding: 16
        rightPadding: 16
        Accessible.name: name
        onClicked: {
            root.currentIndex = index;
            root.openEntry(path, isDir);
        }

        contentItem: RowLayout {
            spacing: 16

            FileIcon {
                kind: row.iconKind
                path: row.path
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Label {
                    Layout.fillWidth: true
                    text: row.name
                    elide: Text.ElideMiddle
                    font.pixelSize: 15
                }
                Label {
                    Layout.fillWidth: true
                    visible: !row.isDir
                    text: row.detail
                    font.pixelSize: 12
                    color: row.Material.hintTextColor
                }
            }
        }
    }

    Keys.onReturnPressed: {
        if (currentItem)
            currentItem.clicked();
    }
}
