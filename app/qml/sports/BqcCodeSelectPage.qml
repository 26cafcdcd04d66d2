import QtQuick
import Kelto.App

// "6场半全场 - 标准选号": the half-time and full-time results of six matches.
PoolSelectBase {
    id: root
    game: Games.IdBqc
    title: "6场半全场" + " - 标准选号"
    headerComponent: ZcBqcHeader {
        model: root.model
    }
    buttonsComponent: BqcCode {
        model: root.model.zc14Model
    }
}
