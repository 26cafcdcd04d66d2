pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The top bar of a prize calculator: the title and the game's prize-rule button.
AppBar {
    id: root

    required property int game
    readonly property alias ruleButton: rule

    implicitHeight: 56

    BonusRuleButton {
        id: rule
        objectName: "ruleButton"
        game: root.game
        color: root.Material.toolTextColor
    }
}
