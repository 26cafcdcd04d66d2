import QtQuick
import Kelto.App

// "足彩14场 - 选号": the 14 matches with their odds and the "胜 平 负" buttons.
PoolSelectBase {
    id: root
    game: Games.IdZc14
    title: "足彩14场" + " - 选号"
    tipUnit: "万元，赛果以全场"
    headerComponent: Zc14Header {
        model: root.model
    }
    buttonsComponent: SfcCode {
        model: root.model.zc14Model
    }
}
