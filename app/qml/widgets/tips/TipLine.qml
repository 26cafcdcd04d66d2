import QtQuick
import QtQuick.Controls

// One centred line of a tip in the small body style.
Label {
    width: parent ? parent.width : implicitWidth
    horizontalAlignment: Text.AlignHCenter
    wrapMode: Text.Wrap
    font.pixelSize: 12
    color: "#9e9e9e"
}
