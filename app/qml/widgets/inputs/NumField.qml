pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// A labelled field for a non-negative integer: digits only; every edit reports the text.
TextField {
    id: root

    property string label
    property int value: 0

    signal edited(string text)

    placeholderText: label
    Accessible.name: label
    text: String(value)
    inputMethodHints: Qt.ImhDigitsOnly
    validator: RegularExpressionValidator {
        regularExpression: /[0-9]*/
    }
    selectByMouse: true
    onTextEdited: edited(text)
}
