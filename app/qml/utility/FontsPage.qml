pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// "Fonts": display samples: a line of emoji under a gradient, the window's metrics (inches at
// 96 pixels per inch), three avatars and a 48 × 6 table that a drag pans and Ctrl+wheel zooms.
BaseWidget {
    id: root

    readonly property alias metrics: metrics
    readonly property alias table: table

    title: "Fonts"

    // The metrics as the shell's SizedContext gives them, for the window's size.
    readonly property string metricsText: {
        const w = root.Window.width, h = root.Window.height, ppi = Utils.pixelsPerInch;
        const d = Math.sqrt(w * w + h * h);
        const n = v => v.toFixed(1);
        const size = (a, b) => n(a) + " × " + n(b);
        const values = [
            String(w > h),
            size(w, h), n(w), n(h), n(d),
            size(w / ppi, h / ppi), n(w / ppi), n(h / ppi), n(d / ppi),
            n(w / 10), n(h / 10),
            size(w / ppi, h / ppi),
            "0.0, 0.0, 0.0, 0.0"
        ];
        return values[0] + ", \n" + values.slice(1).map(v => v + ",\n").join("");
    }

    PageScroll {
        anchors.fill: parent
        spacing: 8

        Item {
            width: 1
            height: 3
        }

        CardBox {
            width: parent.width

            Item {
                width: parent.width
                implicitHeight: gradient.implicitHeight + 16

                GradientText {
                    id: gradient
                    objectName: "gradientText"
                    x: 8
                    y: 8
                    width: parent.width - 16
                    height: implicitHeight
                    text: "👍".repeat(15)
                    font.family: "Noto Color Emoji"
                    font.pixelSize: 24
                    alignment: Qt.AlignCenter
                    innerColor: "blue"
                    outerColor: "red"
                }
            }
        }

        CardBox {
            width: parent.width

            Label {
                id: metrics
                objectName: "metrics"
                width: parent.width
                padding: 12
                text: root.metricsText
                font.pixelSize: 14
            }
        }

        RowLayout {
            width: parent.width

            Repeater {
                model: ["person", "palette", "sparkle"]

                Item {
                    id: slot
                    required property string modelData
                    Layout.fillWidth: true
                    implicitHeight: 48

                    Rectangle {
                        anchors.centerIn: parent
                        width: 44
                        height: 44
                        radius: 22
                        color: Theme.primary

                        Icon {
                            anchors.centerIn: parent
                            name: slot.modelData
                            size: 24
                            color: parent.Material.toolTextColor
                        }
                    }
                }
            }
        }

        // 16:9; a drag pans the table, Ctrl+wheel zooms it.
        Rectangle {
            width: parent.width
            height: width * 9 / 16
            color: "transparent"
            border.width: 1
            border.color: Theme.dark ? Qt.rgba(1, 1, 1, 0.12) : Qt.rgba(0, 0, 0, 0.12)

            Flickable {
                id: table
                objectName: "panTable"

                property real zoom: 1

                anchors.fill: parent
                anchors.margins: 1
                clip: true
                contentWidth: cells.width * zoom
                contentHeight: cells.height * zoom
                boundsBehavior: Flickable.StopAtBounds

                WheelHandler {
                    acceptedModifiers: Qt.ControlModifier
                    onWheel: event => {
                        const z = Math.max(0.5, Math.min(4, table.zoom * Math.pow(1.2, event.angleDelta.y / 120)));
                        table.zoom = z;
                    }
                }

                Grid {
                    id: cells
                    columns: 6
                    scale: table.zoom
                    transformOrigin: Item.TopLeft

                    Repeater {
                        model: 48 * 6

                        Rectangle {
                            id: cell
                            required property int index
                            readonly property int row: Math.floor(index / 6)
                            readonly property int column: index % 6
                            readonly property bool white: (row % 2 === 1) !== (column % 2 === 1)

                            width: 60
                            height: 26
                            color: white ? "#ffffff" : Qt.rgba(0.62, 0.62, 0.62, 26 / 255)

                            Label {
                                anchors.verticalCenter: parent.verticalCenter
                                leftPadding: 4
                                text: cell.row + " x " + cell.column
                                font.pixelSize: 13
                                color: cell.white ? "#212121" : cell.Material.foreground
                            }
                        }
                    }
                }
            }
        }

        Item {
            width: 1
            height: 12
        }
    }
}
