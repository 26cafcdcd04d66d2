import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// How old the game's stored draws are (DrawAgeModel): "开奖数据截至 <date>", in the warning
// colour when they are not up to date. Nothing while the game has no draw.
Label {
    id: root

    required property int game
    readonly property alias age: age

    objectName: "drawAge"
    visible: age.text !== ""
    text: age.text
    wrapMode: Text.Wrap
    font.pixelSize: 12
    color: age.stale ? Theme.accent : Material.secondaryTextColor

    DrawAgeModel {
        id: age
    }

    onGameChanged: if (game > 0) age.init(game)
    Component.onCompleted: if (game > 0) age.init(game)
}
