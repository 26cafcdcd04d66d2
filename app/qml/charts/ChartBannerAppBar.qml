pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import QtQuick.Shapes
import Kelto.App

// The header of a chart drawn for a picture, 56 high: the game's avatar and "<game> • <title>",
// and from 800 wide the brand icon and name; the groups are spaced evenly.
Rectangle {
    id: root

    required property int game
    property string title
    // The brand shown in chart pictures.
    readonly property string brandName: "Orvelle"
    readonly property bool showBrand: width >= 800
    readonly property color textColor: Codes.isLight(Theme.primary) ? "black" : "white"

    implicitWidth: 360
    implicitHeight: 56
    color: Theme.primary

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            Layout.fillWidth: true
        }

        Row {
            objectName: "gameGroup"
            spacing: 6
            Layout.maximumWidth: root.showBrand ? root.width / 2 : root.width - 16

            LotAvatar {
                anchors.verticalCenter: parent.verticalCenter
                game: root.game
                width: 36
                height: 36
            }

            Label {
                objectName: "bannerTitle"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, parent.Layout.maximumWidth - 42)
                elide: Text.ElideRight
                text: Utils.gameName(root.game) + " • " + root.title
                font.pixelSize: 18
                font.weight: Font.Medium
                color: root.textColor
            }
        }

        Item {
            Layout.fillWidth: true
        }

        Row {
            objectName: "brandGroup"
            visible: root.showBrand
            spacing: 6

            // The brand mark, an SVG path drawn by Qt Quick Shapes.
            Shape {
                objectName: "brandIcon"
                anchors.verticalCenter: parent.verticalCenter
                width: 28
                height: 28
                layer.enabled: true
                layer.samples: 4

                ShapePath {
                    scale: Qt.size(28 / 48, 28 / 48)
                    fillColor: "white"
                    strokeColor: "transparent"
                    PathSvg {
                        path: "M 24 2 A 22 22 0 1 1 23.99 2 Z"
                    }
                }
                ShapePath {
                    scale: Qt.size(28 / 48, 28 / 48)
                    fillColor: "transparent"
                    strokeColor: "#1e66f5"
                    strokeWidth: 4
                    capStyle: ShapePath.RoundCap
                    joinStyle: ShapePath.RoundJoin
                    PathSvg {
                        path: "M 9 32 L 17 22 L 24 27 L 31 15 L 39 20"
                    }
                }
                ShapePath {
                    scale: Qt.size(28 / 48, 28 / 48)
                    fillColor: "#d20f39"
                    strokeColor: "transparent"
                    PathSvg {
                        path: "M 31 11.5 A 3.5 3.5 0 1 1 30.99 11.5 Z"
                    }
                }
            }

            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: root.brandName
                font.pixelSize: 18
                font.weight: Font.Medium
                color: root.textColor
            }
        }

        Item {
            visible: root.showBrand
            Layout.fillWidth: true
        }
    }
}
