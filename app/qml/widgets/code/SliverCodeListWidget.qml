// Not bound: SwipeDelegate instantiates its panes from components, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// An editable list of codes, one row each (alternating backgrounds, the position and the code
// in monospace). Swiping a row to the right shows copy and edit, to the left delete; the same
// from the right-click menu and, on the current row, Ctrl+C, F2 and Delete. Copy puts the code
// on the clipboard ("复制完毕"); edit asks for the new text ("修改号码") and reports
// edited(position, text); delete reports deleted(position).
ListView {
    id: root

    property var codes: []

    signal edited(int position, string text)
    signal deleted(int position)

    function copyAt(i) {
        Platform.setClipboardText(codes[i]);
        Helpers.showNotification(root, "复制完毕", 3);
    }

    function editAt(i) {
        Helpers.showTextInputBox(root, "修改号码", codes[i]).then(t => {
            if (t !== null)
                root.edited(i, t);
        });
    }

    function deleteAt(i) {
        deleted(i);
    }

    clip: true
    focus: true
    keyNavigationEnabled: true
    boundsBehavior: Flickable.StopAtBounds
    model: codes.length
    reuseItems: true
    ScrollBar.vertical: ScrollBar {}

    Keys.onPressed: event => {
        if (currentIndex < 0 || currentIndex >= codes.length)
            return;
        if (event.matches(StandardKey.Copy)) {
            copyAt(currentIndex);
            event.accepted = true;
        } else if (event.key === Qt.Key_F2) {
            editAt(currentIndex);
            event.accepted = true;
        } else if (event.key === Qt.Key_Delete) {
            deleteAt(currentIndex);
            event.accepted = true;
        }
    }

    Menu {
        id: menu
        property int position: -1
        MenuItem {
            text: "复制 (Ctrl+C)"
            onTriggered: root.copyAt(menu.position)
        }
        MenuItem {
            text: "修改 (F2)"
            onTriggered: root.editAt(menu.position)
        }
        MenuItem {
            text: "删除 (Delete)"
            onTriggered: root.deleteAt(menu.position)
        }
    }

    delegate: SwipeDelegate {
        id: row
        required property int index
        objectName: "row" + index
        width: ListView.view.width
        height: 36
        highlighted: ListView.isCurrentItem && ListView.view.activeFocus
        onClicked: root.currentIndex = index
        onPressAndHold: {
            menu.position = index;
            menu.popup();
        }
        ListView.onReused: swipe.close()

        TapHandler {
            acceptedButtons: Qt.RightButton
            onTapped: {
                root.currentIndex = row.index;
                menu.position = row.index;
                menu.popup();
            }
        }

        background: Rectangle {
            color: row.highlighted ? Qt.rgba(0.5, 0.5, 0.5, 0.18)
                 : row.index % 2 === 1 ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.03)
                 : Qt.rgba(0.62, 0.62, 0.62, 0.03)
        }

        contentItem: RowLayout {
            spacing: 16
            Label {
                Layout.preferredWidth: 48
                text: row.index + 1
                font.family: "monospace"
                font.pixelSize: 12
                horizontalAlignment: Text.AlignRight
                color: row.Material.secondaryTextColor
            }
            Label {
                objectName: "code"
                Layout.fillWidth: true
                text: root.codes[row.index] ?? ""
                font.family: "monospace"
                font.pixelSize: 12
                elide: Text.ElideRight
            }
        }

        swipe.left: Row {
            height: row.height
            width: row.width / 4
            anchors.left: parent.left
            ToolButton {
                width: parent.width / 2
                height: parent.height
                Accessible.name: "复制"
                contentItem: Icon {
                    name: "doc"
                    size: 18
                    color: Qt.rgba(0, 0, 0, 0.45)
                }
                onClicked: {
                    row.swipe.close();
                    root.copyAt(row.index);
                }
            }
            ToolButton {
                width: parent.width / 2
                height: parent.height
                Accessible.name: "修改"
                contentItem: Icon {
                    name: "build"
                    size: 18
                    color: Qt.rgba(0, 0, 0, 0.45)
                }
                onClicked: {
                    row.swipe.close();
                    root.editAt(row.index);
                }
            }
        }

        swipe.right: ToolButton {
            height: row.height
            width: row.width / 4
            anchors.right: parent.right
            Accessible.name: "删除"
            contentItem: Icon {
                name: "clear"
                size: 18
                color: Theme.accent
            }
            onClicked: {
                row.swipe.close();
                root.deleteAt(row.index);
            }
        }
    }
}
