pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// A one-line field with a clear button (once the text has changed and while it is not empty)
// and a paste button; an empty clipboard shows "空白号码" and changes nothing.
TextField {
    id: root

    property bool _changed: false
    property bool _started: false

    function paste() {
        const t = Platform.clipboardText();
        if (t === "") {
            Helpers.showNotification(root, "空白号码", 3);
            return;
        }
        text = t;
    }

    selectByMouse: true
    rightPadding: buttons.width + 4
    // The start text shows no clear button until the text changes.
    onTextChanged: if (_started) _changed = true
    Component.onCompleted: _started = true

    Row {
        id: buttons
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter

        IconToolButton {
            objectName: "clearButton"
            visible: root._changed && root.text !== ""
            name: "close"
            size: 18
            tip: "清除"
            focusPolicy: Qt.NoFocus
            onClicked: root.clear()
        }

        IconToolButton {
            objectName: "pasteButton"
            name: "doc"
            size: 18
            tip: "粘贴"
            focusPolicy: Qt.NoFocus
            onClicked: root.paste()
        }
    }
}
