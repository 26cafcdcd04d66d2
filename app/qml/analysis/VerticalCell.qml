pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// A cell of the vertical statistics' lists: a text over a text.
Column {
    id: cell
    required property string upper
    required property string lower
    property bool small: false
    height: 33
    width: Math.max(40, upperLabel.implicitWidth + 14, lowerLabel.implicitWidth + 14)
    y: 6
    Label {
        id: upperLabel
        objectName: "upper"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: cell.upper
        font.pixelSize: cell.small ? 12 : 13
        font.bold: !cell.small
    }
    Label {
        id: lowerLabel
        objectName: "lower"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: cell.lower
        font.pixelSize: cell.small ? 12 : 13
        color: cell.small ? cell.Material.foreground : Theme.accent
    }
}
