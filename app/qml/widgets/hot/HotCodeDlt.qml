// Not bound: WrapAuto instantiates its delegate, which Qt 6.4 refuses for bound components.
import QtQuick
import QtQuick.Controls
import Kelto.App

// One card per number zone ("qq" the first, "hq" the second) with its omission and hot row;
// one-zone games get one card without a name.
WrapAuto {
    id: root

    required property int game
    property int periods: 100

    minItemWidth: 360
    model: Codes.lotIndexName(root.game).slice(0, 2)

    delegate: Rectangle {
        id: card

        required property int index
        required property string modelData

        objectName: "zone_" + (index + 1)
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

            Label {
                visible: card.modelData !== ""
                height: 24
                leftPadding: 6
                verticalAlignment: Text.AlignVCenter
                text: card.modelData
                font.pixelSize: 14
                font.weight: Font.Medium
            }
            HotOmitRow {
                objectName: "row"
                x: 6
                width: parent.width - 12
                game: root.game
                key: card.index === 0 ? "qq" : "hq"
                window: root.periods
                labels: 1
            }
        }
    }
}
