// Not bound: WrapAuto instantiates its delegate, which Qt 6.4 refuses for bound components.
import QtQuick
import QtQuick.Controls
import Kelto.App

// One card per position of a digit game: its name, the line of its recent digits and its
// omission and hot row, in a wrap of cards at least 360 wide.
WrapAuto {
    id: root

    required property int game
    property int periods: 100

    minItemWidth: 360
    model: Codes.lotIndexName(root.game)

    delegate: Rectangle {
        id: card

        required property int index
        required property string modelData

        objectName: "position_" + (index + 1)
        width: root.cellWidth
        height: column.implicitHeight + 6
        radius: Theme.cardRadius
        color: Theme.dark ? "#424242" : "white"
        border.width: 1
        border.color: Qt.alpha(Theme.primary, 0.1)

        Column {
            id: column
            x: 3
            y: 3
            width: parent.width - 6

            Row {
                height: 24
                width: parent.width
                spacing: 3
                leftPadding: 6
                Label {
                    id: name
                    anchors.verticalCenter: parent.verticalCenter
                    text: card.modelData
                    font.pixelSize: 14
                    font.weight: Font.Medium
                }
                SparklineItem {
                    objectName: "sparkline"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - name.width - 18
                    height: 21
                    game: root.game
                    funcKey: "dw" + (card.index + 1)
                    color: Utils.randomColor(card.index + 1)
                    limit: root.periods
                }
            }
            HotOmitRow {
                objectName: "row"
                x: 6
                width: parent.width - 12
                game: root.game
                key: "dw" + (card.index + 1)
                window: root.periods
                labels: 0
            }
        }
    }
}
