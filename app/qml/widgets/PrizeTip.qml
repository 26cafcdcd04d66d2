import QtQuick
import QtQuick.Controls
import Kelto.App

// A prize line: the text, the amount in the secondary colour and the unit.
Label {
    id: root

    property string lead
    property string amount
    property string unit
    property string emojiFamily

    width: parent ? parent.width : implicitWidth
    wrapMode: Text.Wrap
    textFormat: Text.StyledText
    font.pixelSize: 12
    font.family: emojiFamily !== "" ? emojiFamily : Qt.application.font.family
    text: lead + "<font color=\"" + Theme.accent + "\">" + amount + "</font>" + unit
}
