pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The distribution of a set of tickets: a card "共 N 注" with the file name and the
// orientation switch, the stacked bars with their legend, and the table of counts and
// shares. The loading indicator while the request runs; "暂不支持的号码格式！" when the server
// gives no distribution. Made with `game` and `fileCode` it loads by itself; a page may hand
// in its own `model` instead.
Column {
    id: root

    property int game
    property var fileCode: ({})
    property CodeDisModel model: CodeDisModel {
        game: root.game
        fileCode: root.fileCode
    }
    property bool autoLoad: true
    readonly property real windowRatio: Window.window ? Window.window.width / Math.max(1, Window.window.height) : 1.5
    readonly property int cellWidth: 92

    // The cell of the current table; null while a layout of the other orientation is being
    // replaced.
    function cellAt(row, col) {
        const r = model.cells[row];
        return r ? (r[col] ?? null) : null;
    }

    spacing: 3
    Component.onCompleted: if (autoLoad)
        model.init()

    BusyIndicator {
        anchors.horizontalCenter: parent.horizontalCenter
        visible: root.model.busy
        running: visible
    }

    Label {
        objectName: "disFailed"
        width: parent.width
        visible: !root.model.busy && root.model.error
        horizontalAlignment: Text.AlignHCenter
        text: root.model.errorText
        wrapMode: Text.Wrap
    }

    Label {
        objectName: "disUnsupported"
        width: parent.width
        topPadding: 24
        visible: !root.model.busy && !root.model.error && !root.model.supported
        horizontalAlignment: Text.AlignHCenter
        text: "暂不支持的号码格式！"
    }

    CardBox {
        width: parent.width
        visible: !root.model.busy && root.model.supported

        RowLayout {
            width: parent.width
            Column {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Label {
                    objectName: "disTotal"
                    textFormat: Text.StyledText
                    color: root.Material.secondaryTextColor
                    text: "共 <font color=\"" + Theme.accent + "\">" + root.model.n + "</font> 注"
                }
                Label {
                    visible: text !== ""
                    text: root.model.filename
                    font.pixelSize: 12
                    color: root.Material.hintTextColor
                    elide: Text.ElideMiddle
                    width: parent.width
                }
            }
            IconToolButton {
                objectName: "orientationButton"
                Layout.rightMargin: 6
                name: "swap"
                tip: root.model.horizontal ? "按号码显示" : "按位置显示"
                onClicked: root.model.changeHorizontal()
            }
        }
    }

    CardBox {
        objectName: "disChart"
        width: parent.width
        visible: !root.model.busy && root.model.supported

        Flow {
            objectName: "disLegend"
            width: parent.width
            topPadding: 8
            leftPadding: 8
            rightPadding: 8
            spacing: 3
            Repeater {
                model: root.model.horizontal ? root.model.columns : root.model.rows
                Row {
                    id: entry
                    required property int index
                    required property string modelData
                    spacing: 3
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 9
                        height: 9
                        color: Utils.chartColor(entry.index)
                    }
                    Label {
                        text: entry.modelData
                        font.pixelSize: 10
                        color: root.Material.secondaryTextColor
                    }
                }
            }
        }

        Item {
            id: plot
            width: parent.width
            height: width / (root.windowRatio > 0.66 ? 2.5 : 4 / 3)
            readonly property var bars: root.model.horizontal ? root.model.rows : root.model.columns
            readonly property real slot: width / Math.max(1, bars.length)
            readonly property real peak: Math.max(1, root.model.maxBar * 1.05)

            Repeater {
                model: plot.bars.length
                Item {
                    id: bar
                    required property int index
                    x: index * plot.slot + plot.slot * 0.2
                    width: plot.slot * 0.6
                    height: plot.height - 30

                    Column {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        Repeater {
                            // Segments from the top down, so the first value lies at the bottom.
                            model: (root.model.horizontal ? root.model.columns : root.model.rows).length
                            Rectangle {
                                id: segment
                                required property int index
                                readonly property int value: (root.model.horizontal ? root.model.columns : root.model.rows).length - 1 - index
                                readonly property var cell: root.cellAt(root.model.horizontal ? bar.index : value, root.model.horizontal ? value : bar.index)
                                width: parent.width
                                height: cell ? cell.count / plot.peak * bar.height : 0
                                visible: height > 0
                                color: Utils.chartColor(value)
                                Behavior on height {
                                    NumberAnimation {
                                        duration: 150
                                    }
                                }
                            }
                        }
                    }

                    Label {
                        y: parent.height + 4
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: plot.bars[bar.index] ?? ""
                        font.pixelSize: 9
                        color: Theme.secondaryText
                        rotation: 60
                        transformOrigin: Item.TopLeft
                    }
                }
            }
        }
    }

    CardBox {
        objectName: "disTable"
        width: parent.width
        visible: !root.model.busy && root.model.supported

        Flickable {
            width: parent.width
            height: table.height
            contentWidth: table.width
            contentHeight: table.height
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.horizontal: ScrollBar {}

            Grid {
                id: table
                columns: root.model.columns.length + 1

                Item {
                    width: 56
                    height: 30
                }
                Repeater {
                    model: root.model.columns
                    Label {
                        required property string modelData
                        width: root.cellWidth
                        height: 30
                        text: modelData
                        font.bold: true
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                }
                Repeater {
                    model: root.model.rows.length * (root.model.columns.length + 1)
                    Label {
                        id: cell
                        required property int index
                        readonly property int row: Math.floor(index / (root.model.columns.length + 1))
                        readonly property int col: index % (root.model.columns.length + 1) - 1
                        readonly property var cellData: col >= 0 ? root.cellAt(row, col) : null
                        objectName: "cell_" + row + "_" + col
                        width: col < 0 ? 56 : root.cellWidth
                        height: 30
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        textFormat: Text.StyledText
                        color: col < 0 || !cellData || cellData.count === 0 ? Theme.secondaryText : root.Material.foreground
                        text: col < 0 ? (root.model.rows[row] ?? "") : (!cellData || cellData.count === 0 ? "-" : cellData.count + "<font color=\"grey\" size=\"2\">" + cellData.share + "</font>")
                    }
                }
            }
        }
    }
}
