// Not bound: its panel is instantiated by a Loader, which Qt 6.4 refuses for bound components.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The keno random-pick dialog: RandomCodeWidget over the stored count ("code.random.22", 5
// when none). OK (or Enter anywhere in the dialog) checks the count: a refused one is said
// under the questions and the dialog stays; an accepted one is stored and the last answer
// {count, within, bankers} reported. Cancel, Esc and a click outside report null.
Dialog {
    id: root

    property bool allowWithin: false
    property var answer: null
    property var _last: null
    property string refusal: ""

    signal done(var result)

    function submit() {
        if (!counter.ready || !_last || answer !== null)
            return;
        refusal = counter.refusal(_last.count);
        if (refusal !== "")
            return;
        counter.confirm(_last.count);
        answer = _last;
        close();
    }

    // A popup takes its style from the window; the program's theme is applied here too.
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.accent
    modal: true
    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.45)
    }
    focus: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(420, (Overlay.overlay ? Overlay.overlay.width : 460) - 48)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    title: "机选"

    onClosed: done(answer)

    RandomCountModel {
        id: counter
        Component.onCompleted: init()
    }

    contentItem: Loader {
        objectName: "randomPanel"
        focus: true
        active: counter.ready
        // Enter confirms wherever the focus is in the dialog (a switch, the count field).
        Keys.onReturnPressed: root.submit()
        Keys.onEnterPressed: root.submit()
        sourceComponent: RandomCodeWidget {
            count: counter.count
            allowWithin: root.allowWithin
            onChanged: a => {
                root._last = a;
                root.refusal = "";
            }
            onAccepted: root.submit()
            Label {
                objectName: "refusal"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 12
                visible: root.refusal !== ""
                text: root.refusal
                wrapMode: Text.Wrap
                color: root.Material.color(Material.Red)
            }
            Component.onCompleted: {
                countField.selectAll();
                countField.forceActiveFocus();
            }
        }
        BusyIndicator {
            anchors.centerIn: parent
            visible: !counter.ready
            running: visible
        }
    }

    footer: DialogButtonBox {
        Button {
            text: qsTranslate("QPlatformTheme", "Cancel")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            onClicked: root.close()
        }
        Button {
            objectName: "okButton"
            text: qsTranslate("QPlatformTheme", "OK")
            flat: true
            enabled: counter.ready
            onClicked: root.submit()
        }
    }
}
