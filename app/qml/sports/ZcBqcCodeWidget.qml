import QtQuick
import Kelto.App

// The half/full-time panel of the code picker.
PoolCodePanel {
    id: root
    game: Games.IdBqc
    headerComponent: ZcBqcHeader {
        model: root.model
    }
    buttonsComponent: BqcCode {
        model: root.model.zc14Model
    }
}
