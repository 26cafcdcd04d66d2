// Not bound: its components are instantiated by Loaders, which Qt 6.4 refuses for bound ones.
import QtQuick
import Kelto.App

// The draw of a game as its balls: 福彩3D and 排列3 in the colour of their pattern, the pools as
// square balls, every other game front and back numbers in the game's two colours.
Item {
    id: root

    required property int game
    required property string drawText
    property real availableWidth: parent && parent.width > 0 ? parent.width
                                  : (Window.window ? Window.window.width : 660)
    readonly property Item view: loader.item
    readonly property string kind: game === Games.Id3d ? "sd"
                                   : game === Games.IdP3 ? "pl3"
                                   : [Games.IdZc, Games.IdJqc, Games.IdBqc, Games.IdRx9, Games.IdZc14].includes(game) ? "sfc"
                                   : "code"

    implicitWidth: loader.item ? loader.item.implicitWidth : 0
    implicitHeight: loader.item ? loader.item.implicitHeight : 0

    Loader {
        id: loader
        sourceComponent: root.kind === "sd" ? sd : root.kind === "pl3" ? pl3
                         : root.kind === "sfc" ? sfc : codes
    }

    Component {
        id: sd
        SDButtonList {
            drawText: root.drawText
            availableWidth: root.availableWidth
        }
    }

    Component {
        id: pl3
        Pl3ButtonList {
            drawText: root.drawText
            availableWidth: root.availableWidth
        }
    }

    Component {
        id: sfc
        SfcButtonList {
            drawText: root.drawText
            game: root.game
            availableWidth: root.availableWidth
        }
    }

    Component {
        id: codes
        CodeButtonList {
            game: root.game
            code: Codes.fromString(root.drawText, root.game)
            availableWidth: root.availableWidth
        }
    }
}
