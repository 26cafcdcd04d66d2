import QtQuick
import Kelto.App

// The 14-match panel of the code picker.
PoolCodePanel {
    id: root
    game: Games.IdZc14
    headerComponent: Zc14Header {
        model: root.model
    }
    buttonsComponent: SfcCode {
        model: root.model.zc14Model
    }
}
