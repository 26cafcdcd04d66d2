pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Shapes
import Kelto.App

// One of the program's icons (Icons), drawn as a shape in any colour and size.
Item {
    id: root

    required property string name
    property color color: root.Material.foreground
    property real size: 24

    implicitWidth: size
    implicitHeight: size

    Shape {
        anchors.centerIn: parent
        width: root.size
        height: root.size
        // Multisampled, so that the edges are smooth on a GL surface.
        layer.enabled: true
        layer.samples: 4
        layer.smooth: true

        ShapePath {
            readonly property bool stroked: Icons.isStroked(root.name)

            scale: Qt.size(root.size / 24, root.size / 24)
            fillRule: ShapePath.OddEvenFill
            fillColor: stroked ? "transparent" : root.color
            strokeColor: stroked ? root.color : "transparent"
            strokeWidth: stroked ? 2 : 0
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin

            PathSvg {
                path: Icons.path(root.name)
            }
        }
    }
}
