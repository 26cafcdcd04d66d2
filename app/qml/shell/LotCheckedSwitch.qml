// Not bound: its components are instantiated by Loaders, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelto.App

// One switch row per selectable game, in the settings order: the game's picture, its name and
// whether it is on (offered in the game drawer and synchronised).
WrapAuto {
    id: root

    minItemWidth: 220
    model: Settings.selectable

    delegate: SwitchRow {
        id: row

        required property int modelData

        objectName: "lot_" + modelData
        width: root.cellWidth
        text: Utils.gameName(modelData)
        checked: Settings.revision, Settings.isActiveGame(modelData)
        leading: LotAvatar {
            game: row.modelData
            width: 30
            height: 30
        }
        onToggled: {
            Settings.changeChecked(modelData, checked);
            checked = Qt.binding(() => (Settings.revision, Settings.isActiveGame(row.modelData)));
        }
    }
}
