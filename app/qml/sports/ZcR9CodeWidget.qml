import QtQuick
import Kelto.App

// The any-9 panel of the code picker.
PoolCodePanel {
    id: root
    game: Games.IdRx9
    headerComponent: ZcRx9Header {
        model: root.model
    }
    buttonsComponent: SfcCode {
        model: root.model.zc14Model
    }
}
