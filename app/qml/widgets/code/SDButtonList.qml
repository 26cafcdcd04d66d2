pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// A draw of 福彩3D in the 3D colour of its pattern; "draw+test" adds "试机号：" and the test
// number after the balls.
Row {
    id: root

    required property string drawText
    property real availableWidth: parent && parent.width > 0 ? parent.width : 660
    readonly property var parts: drawText.split("+")
    readonly property string draw: parts[0]
    readonly property string testNumber: parts.length === 2 ? parts[1] : ""
    readonly property int colorKind: Codes.digitColorKind(draw)
    readonly property alias balls: balls

    spacing: 9

    CircularButtonList {
        id: balls
        availableWidth: root.availableWidth
        code: Codes.fromString(root.draw)
        frontColor: (Settings.revision, Settings.shownBallColor(Games.Id3d, root.colorKind, Theme.dark))
        backColor: "#2196f3"
        anchors.verticalCenter: parent.verticalCenter
    }

    Label {
        objectName: "testNumber"
        visible: root.testNumber !== ""
        anchors.verticalCenter: parent.verticalCenter
        text: "试机号：" + root.testNumber
        color: "#9e9e9e"
        font.pixelSize: 12
    }
}
