pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The code picker: the game's selection panel (registered in Helpers.codePanels; the text
// panel until one is) in a box sized by game; OK with an empty ticket shows "号码有误，请核对！"
// and stays; Esc and Cancel close it without a result. done(text or null) once closed.
Dialog {
    id: root

    required property int game
    property string text
    property var _result: null
    // Sized from the window, whatever item the dialog was opened for.
    readonly property var _window: parent ? parent.Window.window : null
    readonly property real _windowWidth: _window ? _window.width : 800
    readonly property real _windowHeight: _window ? _window.height : 600
    readonly property bool landscape: _windowWidth > _windowHeight
    // Width × height by game, landscape then portrait; 60 % × 72 % of the window otherwise.
    readonly property var _sizes: ({
        [Games.IdQlc]: [399, 240, 135, 330],
        [Games.Id15x5]: [300, 180, 135, 240],
        [Games.IdRx9]: [420, 360, 240, 470]
    })
    readonly property var _size: _sizes[game] ?? null
    readonly property real boxWidth: _size ? (landscape ? _size[0] : _size[2]) : _windowWidth * 0.6
    readonly property real boxHeight: _size ? (landscape ? _size[1] : _size[3]) : _windowHeight * 0.72

    signal done(var result)

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.accent
    modal: true
    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.45)
    }
    focus: true
    anchors.centerIn: Overlay.overlay
    closePolicy: Popup.CloseOnEscape

    onAccepted: _result = text
    onClosed: done(_result)

    // OK only closes with a ticket.
    function tryAccept() {
        if (text === "") {
            Helpers.showNotification(null, "号码有误，请核对！", 3);
            return;
        }
        accept();
    }

    // Plain buttons: a button box would close the dialog on OK by itself.
    footer: Row {
        objectName: "pickerButtons"
        layoutDirection: Qt.RightToLeft
        rightPadding: 8
        bottomPadding: 8
        spacing: 4
        Button {
            flat: true
            text: "确定"
            onClicked: root.tryAccept()
        }
        Button {
            flat: true
            text: "取消"
            onClicked: root.reject()
        }
    }

    contentItem: Item {
        implicitWidth: root.boxWidth
        implicitHeight: root.boxHeight

        Loader {
            id: panel
            objectName: "codePanel"
            anchors.fill: parent
            // `text` is given at creation: the panels start their models from it when completed.
            Component.onCompleted: setSource(Helpers.codePanels[root.game] ?? Qt.resolvedUrl("../code/CodeTextPanel.qml"), {
                    "text": root.text
                })
            onLoaded: {
                item.changed.connect(t => root.text = t);
                item.forceActiveFocus();
            }
        }
    }
}
