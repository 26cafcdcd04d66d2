pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelto.App

// A numbered step title of the keno tools (⑴ …) with its trailing items at the right.
RowLayout {
    id: root

    property int step: 0
    property string title
    default property alias trailing: extras.data

    width: parent ? parent.width : implicitWidth
    spacing: 3

    Label {
        Layout.leftMargin: 12
        text: Utils.numSymbols[root.step] ?? ""
        font.pixelSize: 15
    }
    Label {
        Layout.fillWidth: true
        Layout.topMargin: 8
        Layout.bottomMargin: 8
        text: root.title
        font.pixelSize: 15
        elide: Text.ElideRight
    }
    Row {
        id: extras
        Layout.rightMargin: 6
        spacing: 4
    }
}
