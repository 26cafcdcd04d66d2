import QtQuick
import Kelto.App

// "足彩9场 - 标准选号": any nine of the 14 matches, with their odds.
PoolSelectBase {
    id: root
    game: Games.IdRx9
    bankers: true
    title: "足彩9场" + " - 标准选号"
    headerComponent: ZcRx9Header {
        model: root.model
    }
    buttonsComponent: SfcCode {
        model: root.model.zc14Model
        bankers: true
    }
}
