pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The card of a failed request: an alert icon above the model's error text.
Rectangle {
    id: root

    property string text

    width: 180
    implicitHeight: column.implicitHeight + 18
    radius: 15
    color: Theme.dark ? "#424242" : "#ffffff"
    border.width: 1
    border.color: Qt.alpha(Theme.primary, 0.12)

    Column {
        id: column
        anchors.centerIn: parent
        width: parent.width - 18
        spacing: 6

        // Eva Icons' alert-triangle-outline (assets/fonts, MIT; added at start-up by PrepareLook).
        Label {
            objectName: "alertIcon"
            anchors.horizontalCenter: parent.horizontalCenter
            text: String.fromCodePoint(59910)
            font.family: "Eva-Icons"
            font.pixelSize: 60
            color: Theme.accent
        }

        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.text
            color: Theme.primary
        }
    }
}
