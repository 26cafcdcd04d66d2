pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// "ASCII 表": the 128 codes of the low half (0 … 127) or the high half (128 … 255) as tiles,
// their numbers in decimal, binary, octal or hexadecimal; the help button explains ASCII.
BaseWidget {
    id: root

    // 0 decimal, 1 binary, 2 octal, 3 hexadecimal.
    property int radix: 0
    property bool high: false
    readonly property alias tiles: tiles

    // The radix chips' order: 二, 八, 十, 十六.
    readonly property var radixOrder: [1, 2, 0, 3]

    title: "ASCII 表"
    actions: HelpButton {
        objectName: "asciiHelp"
        contentItem: Icon {
            name: "help"
            size: 22
            color: root.Material.toolTextColor
        }
        onClicked: Helpers.showAlert(root, "ASCII（美国信息交换标准代码）是基于拉丁字母的一套电脑编码系统，主要用于显示现代英语和其他西欧语言。它是最通用的单字节编码系统，并等同于国际标准 ISO/IEC 646。\n\nASCII 由电报码发展而来，第一版标准发布于 1963 年，1967 年经历了一次主要修订，最后一次更新是在 1986 年。它共定义了 128 个字符，其中 33 个字符无法显示（多为已废弃的控制字符），另外 95 个是可显示字符（包括空格）。")
    }

    PageScroll {
        anchors.fill: parent
        maxWidth: 1200
        spacing: 9

        Item {
            width: 1
            height: 3
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 9

            RadioChoiceChipList {
                objectName: "halfChips"
                width: implicitWidth
                spacing: 6
                labels: ["低", "高"]
                selected: root.high ? 1 : 0
                onSelect: i => root.high = i === 1
            }

            RadioChoiceChipList {
                objectName: "radixChips"
                width: implicitWidth
                spacing: 6
                labels: ["二", "八", "十", "十六"]
                selected: root.radixOrder.indexOf(root.radix)
                onSelect: i => root.radix = root.radixOrder[i]
            }
        }

        // Always 16 columns (a row is one high hex digit); sideways scrolling where the window
        // is narrower than the table.
        Flickable {
            id: tilesView
            objectName: "asciiScroll"
            width: parent.width
            height: tiles.height + (sideways.visible ? sideways.height + 3 : 0)
            contentWidth: tiles.width
            contentHeight: tiles.height
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentWidth > width
            clip: true
            ScrollBar.horizontal: ScrollBar {
                id: sideways
                visible: tilesView.interactive
                policy: ScrollBar.AlwaysOn
            }

            Grid {
                id: tiles
                objectName: "asciiTiles"
                x: Math.max(0, (tilesView.width - width) / 2)
                columns: 16
                spacing: 9

                Repeater {
                    model: 128

                    AsciiTile {
                        required property int index

                        objectName: "tile_" + index
                        code: root.high ? index + 128 : index
                        radix: root.radix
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
