pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls

// The code picker's panel for a game without a selection panel of its own: the ticket as
// text; changed(text) after every edit.
ScrollView {
    id: root

    property string text

    signal changed(string text)

    TextArea {
        objectName: "ticketText"
        text: root.text
        placeholderText: "请输入号码"
        wrapMode: TextEdit.Wrap
        selectByMouse: true
        focus: true
        onTextChanged: root.changed(text)
    }
}
