pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// The keno panel of the code picker: the keno pad on a model of its own, started from `text`;
// changed(text) reports "N|numbers" while the pick holds bets, else the empty text.
Flickable {
    id: root

    property string text
    readonly property alias model: selection

    signal changed(string text)

    contentWidth: width
    contentHeight: pad.implicitHeight
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    SelectCodeKl8Model {
        id: selection
        persist: false
        onMessage: text => Helpers.showNotification(root, text, 3)
        onCodeChanged: text => root.changed(text)
    }

    Component.onCompleted: selection.init(root.text)

    Kl8Button {
        id: pad
        width: root.width
        model: selection
    }
}
