pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// The 7-of-30 panel of the code picker: the one-zone pad on a model of its own, started from
// `text`; changed(text) reports the pick's ticket while it holds bets.
Flickable {
    id: root

    property string text
    readonly property alias model: selection

    signal changed(string text)

    contentWidth: width
    contentHeight: pad.implicitHeight
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    SelectCodeModel {
        id: selection
        persist: false
        game: Games.IdQlc
        onMessage: text => Helpers.showNotification(root, text, 3)
        onCodeChanged: text => root.changed(text)
    }

    Component.onCompleted: selection.init(root.text)

    QlcButton {
        id: pad
        width: root.width
        model: selection
    }
}
