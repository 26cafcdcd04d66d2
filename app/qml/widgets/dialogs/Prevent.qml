pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The forced upgrade's message: an icon in the primary colour over the notice that this
// version is no longer supported.
Column {
    id: root

    spacing: 12

    // Eva Icons' alert-triangle-outline (assets/fonts, MIT; added at start-up by PrepareLook).
    Label {
        objectName: "alertIcon"
        anchors.horizontalCenter: parent.horizontalCenter
        text: String.fromCodePoint(59910)
        font.family: "Eva-Icons"
        font.pixelSize: 60
        color: Theme.primary
    }

    Label {
        objectName: "preventText"
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(implicitWidth, root.width)
        text: "此版本已经不维护，请升级到最新版本！"
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: 16
        color: Theme.accent
    }
}
