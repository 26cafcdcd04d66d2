pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import Kelto.App

// A raised surface (elevation 5.1) around its content. Its shape, the corner `radius` and the
// elevation, changes over 200 ms.
Pane {
    id: root

    property real radius: Theme.cardRadius
    readonly property int shapeDuration: 200

    padding: 0
    Material.elevation: 5

    background: Rectangle {
        id: surface

        property real elevation: root.Material.elevation

        color: root.Material.backgroundColor
        radius: root.radius
        Behavior on radius {
            NumberAnimation {
                duration: root.shapeDuration
                easing.type: Easing.InOutQuad
            }
        }
        Behavior on elevation {
            NumberAnimation {
                duration: root.shapeDuration
                easing.type: Easing.InOutQuad
            }
        }

        layer.enabled: root.enabled && surface.elevation > 0
        layer.effect: ElevationEffect {
            elevation: Math.round(surface.elevation)
        }
    }
}
