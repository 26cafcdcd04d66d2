import QtQuick
import Kelto.App

// The goals panel of the code picker.
PoolCodePanel {
    id: root
    game: Games.IdJqc
    headerComponent: ZcJqcHeader {
        model: root.model
    }
    buttonsComponent: JqcCode {
        model: root.model.zc14Model
    }
}
