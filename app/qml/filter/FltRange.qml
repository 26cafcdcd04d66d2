import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelto.App

// An integer range with validation, edited in place: typing a minimum above the maximum moves
// the maximum up with it; a maximum below the minimum is kept but not reported, and its field
// says so. Each field shows its message once the user has changed it. Reports edited() on
// every accepted change and once more when it leaves the screen. Texts are taken once.
RowLayout {
    id: root

    required property var range
    property int _revision: 0
    property bool _minTouched: false
    property bool _maxTouched: false
    readonly property string minMessage: {
        _revision;
        return _minTouched && minField.text === "" ? "💡 请输入最小值" : "";
    }
    readonly property string maxMessage: {
        _revision;
        if (!_maxTouched)
            return "";
        if (maxField.text === "")
            return "💡 请输入最大值";
        return root.range.x < root.range.n ? "💡 需要 ≥ 最小值(" + root.range.n + ")" : "";
    }
    property alias minField: minField
    property alias maxField: maxField

    signal edited

    spacing: 4

    Component.onCompleted: {
        minField.text = String(root.range.n);
        maxField.text = String(root.range.x);
    }
    Component.onDestruction: {
        root.range.n = FilterFields.readInt(minField.text);
        root.range.x = FilterFields.readInt(maxField.text);
        root.edited();
    }

    ColumnLayout {
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        spacing: 0
        TextField {
            id: minField
            objectName: "minField"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            selectByMouse: true
            onTextEdited: {
                root._minTouched = true;
                root.range.n = FilterFields.readInt(text);
                if (root.range.x < root.range.n) {
                    root.range.x = root.range.n;
                    maxField.text = String(root.range.n);
                }
                root._revision++;
                root.edited();
            }
            onAccepted: maxField.forceActiveFocus()
        }
        Label {
            objectName: "minMessage"
            visible: text !== ""
            text: root.minMessage
            font.pixelSize: 12
            color: Theme.dark ? "#ffb74d" : "#e65100"
        }
    }
    Label {
        text: " ~ "
        font.pixelSize: 16
        font.weight: Font.Medium
        Layout.alignment: Qt.AlignTop
        topPadding: 10
    }
    ColumnLayout {
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        spacing: 0
        TextField {
            id: maxField
            objectName: "maxField"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            selectByMouse: true
            onTextEdited: {
                root._maxTouched = true;
                root.range.x = FilterFields.readInt(text);
                root._revision++;
                if (root.range.x >= root.range.n)
                    root.edited();
            }
            onAccepted: focus = false
        }
        Label {
            objectName: "maxMessage"
            visible: text !== ""
            text: root.maxMessage
            font.pixelSize: 12
            color: Theme.dark ? "#ffb74d" : "#e65100"
        }
    }
}
