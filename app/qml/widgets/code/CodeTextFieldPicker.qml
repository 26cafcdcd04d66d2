pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// A ticket field with the button of the code picker; the text is kept per game
// ("<game index>_code_picker") and read back only when `text` is empty. changed(text) reports
// every change.
RowLayout {
    id: root

    required property int game
    property string text
    property string hintText
    readonly property alias field: field

    signal changed(string text)

    spacing: 4
    Component.onCompleted: {
        field.text = root.text;
        if (root.text === "")
            kept.load(game, KeptTextModel.TicketCode);
        else
            kept.bind(game, KeptTextModel.TicketCode);
    }

    KeptTextModel {
        id: kept
        onLoaded: (t, found) => {
            if (found && t !== field.text)
                field.text = t;
        }
    }

    TextField {
        id: field
        objectName: "ticketField"
        Layout.fillWidth: true
        placeholderText: root.hintText
        Accessible.name: root.hintText
        selectByMouse: true
        onTextChanged: {
            root.changed(text);
            kept.keep(text);
        }
    }

    IconToolButton {
        objectName: "pickerButton"
        name: "games"
        tip: "选号"
        onClicked: Helpers.showCodePicker(root, root.game, field.text).then(t => {
            if (t !== null)
                field.text = t;
        })
    }
}
