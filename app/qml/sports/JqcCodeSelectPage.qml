import QtQuick
import Kelto.App

// "4场进球 - 标准选号": the goals of both sides of four matches.
PoolSelectBase {
    id: root
    game: Games.IdJqc
    title: "4场进球" + " - 标准选号"
    headerComponent: ZcJqcHeader {
        model: root.model
    }
    buttonsComponent: JqcCode {
        model: root.model.zc14Model
    }
}
