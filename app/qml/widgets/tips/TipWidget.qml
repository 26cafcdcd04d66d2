pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// A tip that the user closes for good, by its ❌ button or by dragging it sideways with the
// mouse; stored on the server under `key` ("tip." + name unless a page names its own key).
// Empty until the stored value has arrived.
Item {
    id: root

    required property string name
    property string key: "tip." + name
    default property alias content: body.data
    readonly property bool shown: tip.shown

    implicitWidth: parent ? parent.width : 360
    implicitHeight: shown ? body.implicitHeight + 9 : 0
    visible: shown
    clip: true

    TipModel {
        id: tip
        key: root.key
    }

    Component.onCompleted: Qt.callLater(tip.read)

    function close() {
        tip.close();
    }

    Item {
        id: frame
        width: parent.width
        height: parent.height
        opacity: 1 - Math.min(1, Math.abs(x) / Math.max(1, width))

        Column {
            id: body
            x: 4.5
            y: 4.5
            width: frame.width - 9 - 7.2
        }

        ToolButton {
            objectName: "tipClose"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.rightMargin: -4.5
            padding: 0
            width: 30
            height: 30
            text: "❌"
            font.family: "Noto Color Emoji"
            font.pixelSize: 12
            ToolTip.visible: hovered
            ToolTip.delay: 600
            ToolTip.text: "不再显示"
            onClicked: root.close()
        }

        // A sideways drag beyond a third of the width closes the tip.
        DragHandler {
            target: frame
            yAxis.enabled: false
            onActiveChanged: {
                if (active)
                    return;
                if (Math.abs(frame.x) > frame.width / 3)
                    root.close();
                frame.x = 0;
            }
        }
    }
}
