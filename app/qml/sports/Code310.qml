import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelto.App

// One 14-match or any-9 row: the row number as label ("第N场" while the row has no match); from 300 wide a 45-wide column of the
// league, date and time; the match's teams; the "胜 平 负" buttons with their odds; given the
// pick model, a "胆" toggle for a row with a pick (up to the model's maxBankers rows).
LabelBox {
    id: root

    required property QtObject row
    property QtObject pickModel: null
    readonly property bool wide: width >= 300

    objectName: "code310_" + row.row
    label: row.hasMatch ? String(row.row) : "第" + row.row + "场"
    topSpacing: 24

    RowLayout {
        x: 6
        width: parent.width - 12
        spacing: 6

        Column {
            objectName: "matchInfo"
            visible: root.wide
            Layout.preferredWidth: 45
            Layout.maximumWidth: 45
            Repeater {
                model: [root.row.league, root.row.day, root.row.clock]
                Label {
                    required property string modelData
                    visible: modelData !== ""
                    width: 45
                    text: modelData
                    font.pixelSize: 11
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignHCenter
                }
            }
        }

        PoolMatchLabel {
            visible: root.row.hasMatch
            Layout.preferredWidth: 150
            Layout.fillWidth: true
            Layout.maximumWidth: 220
            home: root.row.hasMatch ? root.row.home : undefined
            away: root.row.away
            mid: root.row.mid
        }

        PoolOutcomeButtons {
            Layout.fillWidth: true
            Layout.preferredWidth: 240
            row: root.row
            showOdds: true
        }

        CheckButton {
            objectName: "banker"
            visible: root.pickModel !== null
            Layout.preferredWidth: 40
            text: "胆"
            selected: root.row.banker
            enabled: root.pickModel !== null && root.row.picks > 0
                     && (root.row.banker || root.pickModel.bankerCount < root.pickModel.maxBankers)
            opacity: enabled ? 1 : 0.45
            onPicked: (value, index, on) => root.pickModel.setBanker(root.row.row, on)
        }
    }
}
