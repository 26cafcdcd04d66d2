pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// A raised surface (elevation 5.1) around its content.
Pane {
    id: root

    padding: 0
    Material.elevation: 5
    Material.roundedScale: Material.SmallScale
}
