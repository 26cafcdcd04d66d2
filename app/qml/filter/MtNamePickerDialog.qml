import QtQuick
import QtQuick.Controls
import Kelto.App

// showMtNamePicker: a template edited in MtNameWidget; OK closes with the last template the
// editor reported, null when nothing was changed.
MtDialogBase {
    id: root

    property string text

    objectName: "mtNamePickerDialog"

    contentItem: ScrollView {
        contentWidth: availableWidth
        implicitHeight: editor.implicitHeight
        MtNameWidget {
            id: editor
            objectName: "mtNameWidget"
            width: parent.width
            text: root.text
            onReported: record => root.answer = record
        }
    }
}
