pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// The markdown asset assets/markdown/<name>.md packaged with the program: bouncing dots while
// it loads, "暂无" when it cannot be read.
Item {
    id: root

    required property string name
    property string state_: "loading"
    property string markdown

    width: parent ? parent.width : implicitWidth
    implicitHeight: state_ === "ready" ? view.implicitHeight : 80

    Component.onCompleted: Qt.callLater(() => {
        if (!root)
            return;  // destroyed before the call came
        const text = Platform.markdownAsset(root.name);
        if (text === null || text === undefined) {
            root.state_ = "missing";
        } else {
            root.markdown = text;
            root.state_ = "ready";
        }
    })

    BouncingDots {
        anchors.centerIn: parent
        visible: root.state_ === "loading"
    }

    Label {
        objectName: "missingText"
        anchors.centerIn: parent
        visible: root.state_ === "missing"
        text: "暂无"
    }

    MarkdownText {
        id: view
        objectName: "assetText"
        visible: root.state_ === "ready"
        width: root.width
        markdown: root.markdown
    }
}
