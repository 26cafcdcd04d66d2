import QtQuick
import QtQuick.Controls as C
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import Kelto.App

// The program's Button, which every page gets by importing Kelto.App after QtQuick.Controls:
// the style's, with the text and icon of a filled (highlighted, not flat) button in the colour
// that reads on its fill (Theme.textOn), as white on the pale dark-theme accent does not.
C.Button {
    id: control

    readonly property color _ink: !enabled ? Material.hintTextColor
        : flat && highlighted ? Material.accentColor
        : highlighted ? Theme.textOn(checked ? Material.highlightedCheckedButtonColor
                                             : Material.highlightedButtonColor)
        : Material.foreground

    icon.color: _ink

    contentItem: IconLabel {
        spacing: control.spacing
        mirrored: control.mirrored
        display: control.display
        icon: control.icon
        text: control.text
        font: control.font
        color: control._ink
    }
}
