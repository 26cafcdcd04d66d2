pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// A read-only field of a date in `format`; taking the focus (click, Tab) or Enter/Space
// opens the date picker once: a second focus while it is open opens no second one. A picked
// date becomes the value and is reported through picked().
TextField {
    id: root

    property string format: "yyyy-MM-dd"
    property var value: null
    property string label
    property date from: new Date(1900, 0, 1)
    property date to: new Date(2100, 0, 1)
    readonly property bool showingPicker: _dialog !== null
    property var _dialog: null

    signal picked(date value)

    // The formatted date; empty for none or an invalid date.
    function tryFormat(d, fmt) {
        if (!d || isNaN(d.getTime()))
            return "";
        return Qt.formatDate(d, fmt);
    }

    // The date of the text; null when it is empty or does not parse.
    function tryParse(text, fmt) {
        if (!text)
            return null;
        const d = Date.fromLocaleString(Qt.locale(), text, fmt);
        return isNaN(d.getTime()) ? null : d;
    }

    function requestUpdate() {
        if (_dialog)
            return;
        _dialog = Helpers.showDatePicker(root, value ?? new Date(), from, to);
        _dialog.then(result => {
            _dialog = null;
            if (result) {
                root.value = result;
                root.picked(result);
            }
        });
    }

    readOnly: true
    placeholderText: label
    Accessible.name: label
    horizontalAlignment: Text.AlignHCenter
    text: tryFormat(value, format)
    onActiveFocusChanged: if (activeFocus && focusReason !== Qt.PopupFocusReason && focusReason !== Qt.ActiveWindowFocusReason) requestUpdate()
    Keys.onReturnPressed: requestUpdate()
    Keys.onEnterPressed: requestUpdate()
    Keys.onSpacePressed: requestUpdate()
    TapHandler {
        onTapped: root.requestUpdate()
    }
}
