import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelto.App

// One half/full-time match: its number as label, the league, date and time, the teams, then
// the half-time row "半" and the full-time row "全" of "胜 平 负" buttons.
LabelBox {
    id: root

    required property int number
    required property QtObject half
    required property QtObject full
    // The goals game names the two rows by team side instead.
    property string firstLabel: "半"
    property string secondLabel: "全"
    property bool goals: false

    objectName: "match" + number
    label: String(number)
    topSpacing: 24

    RowLayout {
        x: 6
        width: parent.width - 12
        spacing: 6

        Column {
            Layout.preferredWidth: 45
            Layout.maximumWidth: 45
            spacing: 3
            Label {
                width: 45
                text: root.half.league
                color: Theme.secondaryText
                font.pixelSize: 11
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignHCenter
            }
            Repeater {
                model: [root.half.day, root.half.clock]
                Label {
                    required property string modelData
                    visible: root.goals || modelData !== ""
                    width: 45
                    text: modelData
                    color: root.goals ? Theme.secondaryText : (Theme.dark ? "#e0e0e0" : "#212121")
                    font.pixelSize: root.goals ? 9 : 11
                    horizontalAlignment: Text.AlignHCenter
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 3

            PoolMatchLabel {
                visible: root.half.hasMatch
                Layout.fillWidth: true
                Layout.maximumWidth: 320
                Layout.alignment: Qt.AlignHCenter
                home: root.half.hasMatch ? root.half.home : undefined
                away: root.half.away
                mid: root.half.mid
            }
            Repeater {
                model: [[root.firstLabel, root.half], [root.secondLabel, root.full]]
                RowLayout {
                    id: line
                    required property var modelData
                    Layout.fillWidth: true
                    Layout.bottomMargin: 3
                    spacing: 6
                    Label {
                        text: line.modelData[0]
                        color: Theme.secondaryText
                        font.pixelSize: 12
                        Layout.preferredWidth: 14
                    }
                    PoolOutcomeButtons {
                        Layout.fillWidth: true
                        row: line.modelData[1]
                        goals: root.goals
                    }
                }
            }
        }
    }
}
