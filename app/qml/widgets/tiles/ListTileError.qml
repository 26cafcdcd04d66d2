import QtQuick
import QtQuick.Controls
import Kelto.App

// A failed request's message in a list: "💡 " and the message in the primary colour.
Label {
    property string message

    width: parent ? parent.width : implicitWidth
    padding: 8
    wrapMode: Text.Wrap
    text: "💡 " + message
    color: Theme.primary
    font.pixelSize: 12
}
