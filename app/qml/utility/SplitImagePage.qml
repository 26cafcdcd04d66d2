pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// "拆分图片": a jpg or png cut into rows × columns pieces. Enter in a field cuts the preview
// again; "保存" cuts with the fields as they are and writes <name>_<n>.png into
// <documents>/图片拆分/<yyyy-MM>. The work runs off the GUI thread; the buttons wait meanwhile.
BaseWidget {
    id: root

    readonly property alias rowsField: rowsField
    readonly property alias columnsField: columnsField
    readonly property alias grid: grid

    title: "拆分图片"
    model: SplitImageModel {
        settings: Settings
        onNotice: text => Helpers.showNotification(root, text, 3)
    }

    function selectFile() {
        Helpers.pickFiles(root, { type: "image" }).then(paths => {
            if (paths && paths.length > 0)
                root.model.open(paths[0]);
        });
    }

    component CountField: TextField {
        Layout.preferredWidth: 45
        horizontalAlignment: TextInput.AlignHCenter
        inputMethodHints: Qt.ImhDigitsOnly
        selectByMouse: true
        onAccepted: root.model.splitTemp()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // The header stays while the preview scrolls under it.
        Pane {
            Layout.fillWidth: true
            padding: 6
            Material.elevation: 1
            background: Rectangle {
                color: Theme.dark ? "#424242" : "#ffffff"
            }

            ColumnLayout {
                width: parent.width
                spacing: 4

                RowLayout {
                    Layout.fillWidth: true

                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.leftMargin: 10
                        spacing: 2

                        Label {
                            text: "选图片"
                            font.pixelSize: 15
                        }
                        Label {
                            objectName: "pickedPath"
                            Layout.fillWidth: true
                            visible: root.model.path !== ""
                            text: root.model.path
                            elide: Text.ElideMiddle
                            font.pixelSize: 12
                            color: root.Material.hintTextColor
                        }
                    }

                    IconToolButton {
                        objectName: "pickButton"
                        name: "image"
                        tip: "选图片"
                        enabled: !root.model.busy
                        onClicked: root.selectFile()
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 10
                    spacing: 6

                    Label { text: "拆"; font.pixelSize: 13 }
                    CountField {
                        id: rowsField
                        objectName: "rowsField"
                        text: "3"
                        onTextChanged: root.model.setRowsText(text)
                    }
                    Label { text: "行"; font.pixelSize: 13 }
                    CountField {
                        id: columnsField
                        objectName: "columnsField"
                        text: "3"
                        onTextChanged: root.model.setColumnsText(text)
                    }
                    Label { text: "列"; font.pixelSize: 13 }
                    Item { width: 9 - 6 }
                    Button {
                        id: saveButton
                        objectName: "saveButton"
                        highlighted: true
                        enabled: !root.model.busy
                        readonly property color ink: Utils.onColor(root.Material.accent, root.Material.accent)
                        contentItem: RowLayout {
                            spacing: 6
                            Icon {
                                name: "save"
                                size: 18
                                color: saveButton.ink
                            }
                            Label {
                                text: "保存"
                                color: saveButton.ink
                                font.pixelSize: 14
                            }
                        }
                        onClicked: root.model.save()
                    }
                    Loading {
                        objectName: "busyIndicator"
                        visible: root.model.busy
                    }
                    Item { Layout.fillWidth: true }
                }
            }
        }

        Flickable {
            id: preview
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: width
            contentHeight: body.implicitHeight + 12
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar {}

            Column {
                id: body
                x: 6
                y: 6
                width: preview.width - 12
                spacing: 8

                // Cells at most width / columns wide, 1.5 times as wide as high.
                Grid {
                    id: grid
                    objectName: "previewGrid"
                    readonly property int cols: Math.max(1, root.model.previewColumns)
                    readonly property real cellWidth: (body.width - (cols - 1) * spacing) / cols
                    columns: cols
                    spacing: 3
                    anchors.horizontalCenter: parent.horizontalCenter

                    Repeater {
                        model: root.model.pieceCount

                        Rectangle {
                            required property int index

                            width: grid.cellWidth
                            height: grid.cellWidth / 1.5
                            radius: 4
                            color: Theme.dark ? "#424242" : "#ffffff"
                            border.width: 1
                            border.color: Theme.dark ? Qt.rgba(1, 1, 1, 0.06) : Qt.rgba(0, 0, 0, 0.08)

                            SplitPieceItem {
                                anchors.fill: parent
                                anchors.margins: 2
                                model: root.model
                                index: parent.index
                            }
                        }
                    }
                }

                RowLayout {
                    objectName: "saveFolder"
                    visible: root.model.folder !== ""
                    width: parent.width
                    spacing: 12

                    Label {
                        text: "保存位置"
                        font.pixelSize: 14
                    }
                    Label {
                        Layout.fillWidth: true
                        text: root.model.folder
                        wrapMode: Text.WrapAnywhere
                        font.pixelSize: 12
                        color: root.Material.hintTextColor
                    }
                }
            }
        }
    }
}
