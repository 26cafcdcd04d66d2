pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// The positional panel of the code picker (七星彩 by default; F3, P3 and P5 set `game`): the
// count card pinned above the digit pad, on a model of its own started from `text`;
// changed(text) reports the ticket while every position has a digit, else the empty text.
Column {
    id: root

    property int game: Games.IdQxc
    property string text
    readonly property alias model: selection
    // The height that shows the whole pad without scrolling.
    readonly property real fullHeight: countCard.height + spacing + pad.implicitHeight

    signal changed(string text)

    spacing: 4

    SelectCodeQxcModel {
        id: selection
        persist: false
        game: root.game
        onMessage: text => Helpers.showNotification(root, text, 3)
        onCodeChanged: text => root.changed(text)
    }

    Component.onCompleted: selection.init(root.text)

    QxcCountCard {
        id: countCard
        width: root.width
        model: selection
    }

    Flickable {
        width: root.width
        height: root.height - y
        contentWidth: width
        contentHeight: pad.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        QxcButton {
            id: pad
            width: parent.width
            model: selection
            pinCount: true
        }
    }
}
