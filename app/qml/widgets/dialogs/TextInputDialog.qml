// Not bound: its components are instantiated by Loaders, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// A text field with Cancel and OK. OK (Enter in a one-line field, Ctrl+Enter in a multi-line
// one) first asks `onPressed` (a function of the text answering true to go on), then `onCheck`
// (a function answering true or a promise of it); only then the dialog closes, reporting the
// text. Cancel, Esc and a click outside report null.
Dialog {
    id: root

    property string text
    property int maxLines: 1
    property var onCheck: null
    property var onPressed: null
    property var answer: null
    property bool checking: false

    signal done(var result)

    function submit() {
        if (checking)
            return;
        const value = field.text;
        if (onPressed && onPressed(value) !== true)
            return;
        if (!onCheck) {
            answer = value;
            close();
            return;
        }
        checking = true;
        Promise.resolve(onCheck(value)).then(ok => {
            checking = false;
            if (ok === true) {
                answer = value;
                close();
            }
        }, () => checking = false);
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
    width: Math.min(440, (Overlay.overlay ? Overlay.overlay.width : 480) - 48)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    onClosed: done(answer)

    contentItem: Loader {
        focus: true
        sourceComponent: root.maxLines > 1 ? area : line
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
            enabled: !root.checking
            onClicked: root.submit()
        }
    }

    property Item field: contentItem.item

    Component {
        id: line

        TextField {
            objectName: "textField"
            focus: true
            horizontalAlignment: TextInput.AlignHCenter
            text: root.text
            onAccepted: root.submit()
        }
    }

    Component {
        id: area

        ScrollView {
            implicitHeight: Math.min(ta.implicitHeight, ta.font.pixelSize * 1.6 * root.maxLines + 24)
            property alias text: ta.text
            focus: true

            TextArea {
                id: ta
                objectName: "textField"
                focus: true
                horizontalAlignment: TextInput.AlignHCenter
                wrapMode: TextEdit.Wrap
                text: root.text
                // Enter breaks the line; Ctrl+Enter is OK.
                Keys.onPressed: event => {
                    if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && (event.modifiers & Qt.ControlModifier)) {
                        event.accepted = true;
                        root.submit();
                    }
                }
            }
        }
    }
}
