pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// The tiles of a row-column chart, `perRow` a line, each `ratio` times as high as wide. Tiles
// are made only as they come into view, so each asks the server for its own data only then.
// The wheel and a mouse drag scroll; Home goes to the top; past one screen a button does too.
GridView {
    id: root

    property int perRow: 1
    property real ratio: 1
    readonly property bool showTop: contentY - originY >= height && height > 0

    function toTop() {
        topAnimation.from = contentY;
        topAnimation.to = originY;
        topAnimation.start();
    }

    clip: true
    focus: true
    cacheBuffer: 0
    boundsBehavior: Flickable.StopAtBounds
    cellWidth: Math.floor(width / Math.max(1, perRow))
    cellHeight: cellWidth * ratio
    ScrollBar.vertical: ScrollBar {}
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Home) {
            root.toTop();
            event.accepted = true;
        }
    }

    NumberAnimation {
        id: topAnimation
        target: root
        property: "contentY"
        duration: 300
        easing.type: Easing.InOutQuad
    }

    RoundButton {
        objectName: "toTop"
        parent: root
        visible: root.showTop
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        width: 40
        height: 40
        icon.source: ""
        text: "↑"
        font.pixelSize: 18
        highlighted: true
        ToolTip.visible: hovered
        ToolTip.delay: 500
        ToolTip.text: "返回顶部"
        Accessible.name: "返回顶部"
        onClicked: root.toTop()
    }
}
