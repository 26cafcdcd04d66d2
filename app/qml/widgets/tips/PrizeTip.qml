import QtQuick
import QtQuick.Controls
import Kelto.App

// A prize line: the text, the amount in the secondary colour and the unit. The emoji come from
// the system's emoji font by fallback (naming an emoji font for the whole line would draw its
// digits as pictures).
Label {
    id: root

    property string lead
    property string amount
    property string unit

    width: parent ? parent.width : implicitWidth
    wrapMode: Text.Wrap
    textFormat: Text.StyledText
    font.pixelSize: 12
    text: lead + "<font color=\"" + Theme.accent + "\">" + amount + "</font>" + unit
}
