pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Dialogs
import QtQuick.Layouts
import Kelto.App

// The line chart's data table: "期号", "奖号" and one column per drawn function, a page of
// rows at a time (10 at first), sorting by a click on a heading (again: the other way), a tick
// per row and tick-all. The copy button and Ctrl+C put the table as tab-separated text on the
// clipboard ("复制完毕!"); the save button writes the same UTF-8 text to a chosen file.
FocusScope {
    id: root

    required property LineChartModel model
    readonly property DessertDataSource source: model.tableSource
    readonly property var headers: source ? source.headers : []
    readonly property real issueWidth: 80
    readonly property real codeWidth: 110
    readonly property real valueWidth: 90
    readonly property real rowHeight: 32
    readonly property real tableWidth: 40 + issueWidth + codeWidth + Math.max(0, headers.length - 2) * valueWidth

    function columnWidth(c) {
        return c === 0 ? issueWidth : (c === 1 ? codeWidth : valueWidth);
    }
    function copy() {
        if (source)
            Helpers.clipboardText(root, source.getText());
    }
    function save() {
        if (!source)
            return;
        const file = source.proposedFile();
        saveDialog.currentFolder = file.toString().replace(/\/[^\/]*$/, "");
        saveDialog.selectedFile = file;
        Helpers.openDialog(saveDialog);
    }
    function sortBy(column) {
        const ascending = source.sortColumn === column ? !source.sortAscending : true;
        source.sort(column, ascending);
    }

    objectName: "dataTable"
    implicitHeight: layout.implicitHeight
    activeFocusOnTab: true

    // A click anywhere in the table gives it the keyboard (Ctrl+C).
    TapHandler {
        onTapped: root.forceActiveFocus()
    }

    Keys.onPressed: event => {
        if (event.matches(StandardKey.Copy)) {
            root.copy();
            event.accepted = true;
        }
    }

    FileDialog {
        id: saveDialog
        title: "保存数据"
        fileMode: FileDialog.SaveFile
        nameFilters: ["文本文件 (*.txt)"]
        onAccepted: {
            if (root.source && root.source.saveText(Platform.localPath(selectedFile)))
                Helpers.showNotification(root, "已保存");
            else
                Helpers.showNotification(root, "保存失败，请换一个位置再试");
        }
    }

    ColumnLayout {
        id: layout
        width: parent.width
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Label {
                Layout.fillWidth: true
                Layout.leftMargin: 8
                text: root.source && root.source.selectedCount > 0 ? "已选 " + root.source.selectedCount + " 行" : "数据"
                font.bold: true
            }
            IconToolButton {
                objectName: "saveTable"
                name: "save"
                tip: "保存为文件"
                onClicked: root.save()
            }
            IconToolButton {
                objectName: "copyTable"
                name: "copy"
                tip: "复制 (Ctrl+C)"
                onClicked: root.copy()
            }
        }

        Flickable {
            id: flick
            Layout.fillWidth: true
            Layout.preferredHeight: table.implicitHeight
            contentWidth: Math.max(width, root.tableWidth)
            contentHeight: table.implicitHeight
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.horizontal: ScrollBar {}

            Column {
                id: table
                width: flick.contentWidth

                // Heading.
                Row {
                    height: root.rowHeight
                    CheckBox {
                        objectName: "tickAll"
                        width: 40
                        height: root.rowHeight
                        checked: root.source && root.source.total > 0 && root.source.selectedCount === root.source.total
                        onToggled: root.source.selectAll(checked)
                        ToolTip.visible: hovered
                        ToolTip.delay: 600
                        ToolTip.text: "全选"
                    }
                    Repeater {
                        model: root.headers
                        ItemDelegate {
                            id: heading
                            required property string modelData
                            required property int index
                            objectName: "tableHeading"
                            width: root.columnWidth(index)
                            height: root.rowHeight
                            padding: 4
                            contentItem: Row {
                                spacing: 2
                                layoutDirection: heading.index >= 2 ? Qt.RightToLeft : Qt.LeftToRight
                                Label {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: heading.modelData
                                    font.bold: true
                                    font.italic: heading.index === 0
                                    elide: Text.ElideRight
                                    width: Math.min(implicitWidth, heading.width - 22)
                                }
                                Label {
                                    anchors.verticalCenter: parent.verticalCenter
                                    visible: root.source && root.source.sortColumn === heading.index
                                    text: root.source && root.source.sortAscending ? "↑" : "↓"
                                }
                            }
                            onClicked: root.sortBy(index)
                            ToolTip.visible: hovered
                            ToolTip.delay: 600
                            ToolTip.text: "按" + modelData + "排序"
                        }
                    }
                }
                Rectangle {
                    width: parent.width
                    height: 1
                    color: root.Material.dividerColor
                }

                Repeater {
                    model: root.source
                    delegate: Rectangle {
                        id: row
                        required property int index
                        required property bool ticked
                        objectName: "tableRow"
                        width: table.width
                        height: root.rowHeight
                        color: index % 2 ? (Theme.dark ? "#10ffffff" : "#08000000") : "transparent"
                        Row {
                            CheckBox {
                                objectName: "rowTick"
                                width: 40
                                height: root.rowHeight
                                checked: row.ticked
                                onToggled: root.source.setTicked(row.index, checked)
                            }
                            Repeater {
                                model: root.headers.length
                                Label {
                                    required property int index
                                    objectName: "tableCell"
                                    width: root.columnWidth(index)
                                    height: root.rowHeight
                                    leftPadding: 4
                                    rightPadding: 4
                                    verticalAlignment: Text.AlignVCenter
                                    horizontalAlignment: index >= 2 ? Text.AlignRight : Text.AlignLeft
                                    font.family: index >= 1 ? "monospace" : font.family
                                    text: root.source ? (root.source.data(root.source.index(row.index, index)) ?? "") : ""
                                }
                            }
                        }
                    }
                }
            }
        }

        // Footer: rows per page and paging.
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 6
            Label { text: "每页行数" }
            ComboBox {
                id: perPage
                objectName: "rowsPerPage"
                model: [10, 20, 50, 100]
                currentIndex: Math.max(0, model.indexOf(root.source ? root.source.rowsPerPage : 10))
                onActivated: index => root.source.rowsPerPage = model[index]
            }
            Label {
                objectName: "pageText"
                text: root.source ? (root.source.page * root.source.rowsPerPage + 1) + "–" + Math.min(root.source.total, (root.source.page + 1) * root.source.rowsPerPage) + " / " + root.source.total : ""
            }
            IconToolButton {
                objectName: "prevPage"
                name: "chevronLeft"
                tip: "上一页"
                enabled: root.source && root.source.page > 0
                onClicked: root.source.page = root.source.page - 1
            }
            IconToolButton {
                objectName: "nextPage"
                name: "chevronRightLine"
                tip: "下一页"
                enabled: root.source && root.source.page < root.source.pageCount - 1
                onClicked: root.source.page = root.source.page + 1
            }
        }
    }
}
