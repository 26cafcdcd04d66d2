import QtQuick
import QtQuick.Controls
import Kelto.App

// showMtPicker: a media line edited in MtWidget; OK closes with the last reported text, or
// shows "号码有误，请核对！" and stays while it is empty.
MtDialogBase {
    id: root

    required property int game
    property string text

    objectName: "mtPickerDialog"
    answer: text

    function tryAccept() {
        if (root.answer === "") {
            Helpers.showNotification(null, "号码有误，请核对！", 3);
            return;
        }
        accept();
    }

    contentItem: ScrollView {
        contentWidth: availableWidth
        implicitHeight: editor.implicitHeight
        MtWidget {
            id: editor
            objectName: "mtWidget"
            width: parent.width
            text: root.text
            game: root.game
            onReported: t => root.answer = t
        }
    }
}
