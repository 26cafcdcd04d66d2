import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The notice over a step of the filter page whose state another page shares (the pick with
// 选号工具, the 快乐8 basket with 中N保C). While the page shows the step, its state as text
// (`current`) is kept per game under `kind`. When the page opens on another state than the
// one it last showed, the notice says so (`message`) and offers the old one: "恢复" hands it
// to `restore`; ✕ closes the notice. It goes once the step shows the old state again.
Rectangle {
    id: root

    required property int game
    required property int kind
    required property string message
    // The step's state as text, known once `ready` (the step has read its store).
    property string current: ""
    property bool ready: false
    // Whether the kept state differs from the one shown; a step whose kept text names more
    // than what it shows gives its own test.
    property var differs: previous => previous !== root.current

    // The state the page last showed.
    signal restore(string previous)

    // The state the page last showed, empty when none was kept.
    property string _previous: ""
    property bool _loaded: false
    property bool _checked: false
    property bool _offered: false

    implicitHeight: visible ? row.implicitHeight + 8 : 0
    visible: _offered
    radius: 4
    color: Theme.dark ? "#4a3f1a" : "#fff4d6"
    border.color: Theme.dark ? "#8a7330" : "#e6c15a"

    KeptTextModel {
        id: kept
        onLoaded: (text, found) => {
            root._previous = found ? text : "";
            root._loaded = true;
            Qt.callLater(root.check);
        }
    }

    Component.onCompleted: kept.load(root.game, root.kind)
    // Later: a model reports ready before the restored state's change notice.
    onReadyChanged: Qt.callLater(check)
    onCurrentChanged: {
        if (!_checked)
            return;
        kept.keep(current);
        if (_offered && !differs(_previous))
            _offered = false;
    }

    // Writes what the step shows now, as the page leaves the screen.
    function flush() {
        kept.flush();
    }

    // Once both the kept and the shown state are known: offers the kept one when they differ,
    // then keeps what the step shows from now on.
    function check() {
        if (_checked || !_loaded || !ready)
            return;
        _checked = true;
        _offered = _previous !== "" && differs(_previous);
        kept.keep(current);
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 2
        spacing: 4

        Label {
            objectName: "noticeText"
            Layout.fillWidth: true
            text: root.message
            wrapMode: Text.Wrap
            color: root.Material.foreground
        }
        Button {
            objectName: "restoreButton"
            flat: true
            text: "恢复"
            onClicked: root.restore(root._previous)
        }
        IconToolButton {
            objectName: "noticeClose"
            name: "close"
            tip: "关闭"
            color: root.Material.foreground
            onClicked: root._offered = false
        }
    }
}
