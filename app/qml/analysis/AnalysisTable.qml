import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The result table of a number analysis: the header (期号 and the property chips 奖号, 大小,
// 奇偶, 质合, 012路) over one row per draw with a ball per drawn number, solid where the pick
// holds it. The chips and every row's balls scroll sideways together (drag, Shift+wheel).
// `headerRow` is a component so that the page can pin a copy while the rows scroll.
Column {
    id: root

    required property CodeAnalysisModel analysis
    required property ScrollGroup group
    readonly property bool keno: analysis.game === Games.IdKl8
    readonly property real cellWidth: keno ? 27 : 33
    readonly property real rowHeight: keno ? 30 : 33
    readonly property real ballSize: keno ? 24 : 30
    readonly property alias header: header

    spacing: 0

    AnalysisTableHeader {
        id: header
        width: root.width
        analysis: root.analysis
        group: root.group
        cellWidth: root.cellWidth
    }

    Repeater {
        model: root.analysis.rows
        Rectangle {
            id: line
            required property int index
            required property var modelData
            objectName: "analysisRow"
            width: root.width
            height: root.rowHeight
            color: Qt.alpha(Theme.accent, line.index % 2 === 0 ? 0.09 : 0.18)

            HorizontalTable {
                anchors.fill: parent
                group: root.group
                leftWidth: 60
                itemCount: line.modelData.cells.length
                leftBuilder: Component {
                    Label {
                        objectName: "issueCell"
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: String(line.modelData.issue)
                        font.pixelSize: 13
                        HoverHandler {
                            id: hover
                        }
                        ToolTip.visible: hover.hovered
                        ToolTip.delay: 400
                        ToolTip.text: line.modelData.date
                    }
                }
                separatorBuilder: Component {
                    Rectangle {
                        width: 1
                        color: root.Material.dividerColor
                    }
                }
                itemBuilder: Component {
                    Item {
                        readonly property var cell: line.modelData.cells[index] ?? { text: "", colour: 0, hit: false }
                        readonly property color colour: Settings.shownBallColor(root.keno ? Games.IdKl8 : root.analysis.game, cell.colour, Theme.dark)
                        objectName: "analysisCell"
                        width: root.cellWidth
                        height: root.rowHeight
                        CodeBall {
                            objectName: "ball"
                            anchors.centerIn: parent
                            circle: true
                            elevation: 3
                            ballWidth: root.ballSize
                            ballHeight: root.ballSize
                            text: parent.cell.text
                            color: parent.cell.hit ? parent.colour : "#f5f5f5"
                            // A number that did not hit: in its colour on the pale ball, deepened
                            // where that colour would not read there.
                            textColor: parent.cell.hit ? "transparent" : Theme.readable(parent.colour, "#f5f5f5")
                            fontWeight: parent.cell.hit ? 0 : Font.Light
                        }
                    }
                }
            }
        }
    }
}
