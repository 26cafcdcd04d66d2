pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// "号码拆分": the files to split (imported ".txt" files), the lines per file (100 at first) with
// "拆分", and the files written by this visit's runs, newest first. A row opens its file in
// the text viewer; a swipe, its menu or Delete takes it off the list (not off the disk).
BaseWidget {
    id: root

    readonly property alias linesField: linesField

    title: "号码拆分"
    model: CodeSplitModel {
        onMessage: text => Helpers.showNotification(root, text, 3)
    }
    onModelReady: m => m.init()

    function split() {
        root.model.run(linesField.text);
    }

    function importFiles() {
        Helpers.pickFiles(root, {
            allowMultiple: true,
            allowedExtensions: ["txt"]
        }).then(paths => {
            if (paths && paths.length > 0)
                root.model.addFileA(paths);
        });
    }

    PageScroll {
        anchors.fill: parent
        spacing: 8

        Item {
            width: 1
            height: 4
        }

        FileRowsCard {
            objectName: "fileA"
            width: parent.width
            title: "需拆分文件"
            files: root.model.fileA
            expanded: root.model.expandA
            canImport: true
            onToggled: root.model.expandA = !root.model.expandA
            onCleared: root.model.clearA()
            onImported: root.importFiles()
            onRemoved: i => root.model.removeA(i)
        }

        CardBox {
            width: parent.width
            RowLayout {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 6
                Label {
                    text: "按每个文件"
                }
                TextField {
                    id: linesField
                    objectName: "linesField"
                    Layout.preferredWidth: 72
                    horizontalAlignment: TextInput.AlignHCenter
                    text: "100"
                    inputMethodHints: Qt.ImhDigitsOnly
                    validator: RegularExpressionValidator {
                        regularExpression: /-?\d{0,9}/
                    }
                    onAccepted: root.split()
                }
                Label {
                    text: "行"
                }
                Item {
                    Layout.preferredWidth: 15
                }
                Button {
                    objectName: "splitButton"
                    text: "拆分"
                    highlighted: true
                    onClicked: root.split()
                }
            }
        }

        FileRowsCard {
            objectName: "fileB"
            width: parent.width
            title: "拆分后文件"
            files: root.model.fileB
            expanded: root.model.expandB
            onToggled: root.model.expandB = !root.model.expandB
            onCleared: root.model.clearB()
            onRemoved: i => root.model.removeB(i)
        }
    }
}
