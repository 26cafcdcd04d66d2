pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// The text in grey with every found search term in red (pieces cut by Codes.highlight).
Label {
    id: root

    property string source
    property var terms: []
    readonly property var spans: Codes.highlight(source, terms)

    function escapedText(t) {
        return t.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
    }

    textFormat: Text.StyledText
    elide: Text.ElideRight
    clip: true
    horizontalAlignment: Text.AlignLeft
    text: spans.map(s => "<font color=\"" + (s.hit ? "#f44336" : "#9e9e9e") + "\">" + root.escapedText(s.text) + "</font>").join("")
}
