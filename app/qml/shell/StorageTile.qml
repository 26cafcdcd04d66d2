pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// One figure of the local server: a store's size or the free memory, asked for once when the
// tile is made. With `clearPath` it has the button "清空", which asks `clearQuestion` first and
// sends the clear only on OK; a failed clear shows the server's message.
Control {
    id: root

    property string iconName
    property string title
    property string explanation
    property alias path: figure.path
    property alias memory: figure.memory
    property string clearPath
    property string clearQuestion
    readonly property alias model: figure
    // The figure's text split at its last blank: the number ("~" before the reply) and the unit.
    readonly property var figureParts: {
        const text = figure.text;
        const blank = text.lastIndexOf(" ");
        return blank < 0 ? [text, ""] : [text.slice(0, blank), text.slice(blank + 1)];
    }

    width: parent ? parent.width : implicitWidth
    leftPadding: 16
    rightPadding: 12
    topPadding: 8
    bottomPadding: 8

    SizeTileModel {
        id: figure
        onFailed: message => Helpers.showNotification(root, message, 3)
    }

    Component.onCompleted: figure.update()

    function askClear() {
        Helpers.showAlertDialog(root, root.clearQuestion).then(ok => {
            if (ok === true)
                figure.clear(root.clearPath);
        });
    }

    contentItem: RowLayout {
        spacing: 16

        Icon {
            Layout.alignment: Qt.AlignVCenter
            name: root.iconName
            size: 22
            color: root.Material.hintTextColor
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Label {
                Layout.fillWidth: true
                text: root.title
                font.pixelSize: 15
            }

            Label {
                Layout.fillWidth: true
                visible: root.explanation !== ""
                text: root.explanation
                wrapMode: Text.Wrap
                font.pixelSize: 12
                color: root.Material.hintTextColor
            }
        }

        // The figure as number and unit in two columns, so that the numbers of the tiles
        // line up at their decimal points.
        Label {
            objectName: "figure"
            Layout.alignment: Qt.AlignVCenter
            Layout.preferredWidth: 80
            horizontalAlignment: Text.AlignRight
            text: root.figureParts[0]
            font.pixelSize: 15
            font.weight: Font.Medium
            color: Theme.accent
        }

        Label {
            objectName: "unit"
            Layout.alignment: Qt.AlignVCenter
            Layout.preferredWidth: 32
            text: root.figureParts[1]
            font.pixelSize: 13
            color: Theme.accent
        }

        // Keeps the figures of every tile in one column.
        Item {
            Layout.preferredWidth: clearButton.implicitWidth
            Layout.preferredHeight: clearButton.implicitHeight

            Button {
                id: clearButton
                objectName: "clearButton"
                anchors.centerIn: parent
                visible: root.clearPath !== ""
                text: "清空"
                flat: true
                highlighted: true
                onClicked: root.askClear()
            }
        }
    }
}
