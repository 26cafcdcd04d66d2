// Not bound: its components are instantiated by Loaders, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// A field for a draw's numbers with the game's input rule (kept characters, most characters
// with a counter), the button of the game's recent draws (福彩3D takes the part before "+")
// and the text kept per game ("<ID text>_code_hit"), which wins over `text` at the start.
// changed(text) reports the kept text at the start when it differs from `text`, and every edit.
RowLayout {
    id: root

    required property int game
    property string text
    // Shown while the field is empty: a sample of the input, never its value.
    property string placeholder: "请输入开奖号"
    readonly property alias field: field
    readonly property alias sheet: sheet
    readonly property int maxLength: Codes.inputMaxLength(game)
    property bool _ready: false

    signal changed(string text)

    function _setText(t) {
        field.text = Codes.filterInput(root.game, t);
    }

    spacing: 4
    Component.onCompleted: kept.load(game, KeptTextModel.DrawCode)

    KeptTextModel {
        id: kept
        onLoaded: (t, found) => {
            root._setText(found ? t : root.text);
            root._ready = true;
            if (field.text !== root.text)
                root.changed(field.text);
        }
    }

    TextField {
        id: field
        objectName: "codeField"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        placeholderText: root.placeholder
        Accessible.name: "开奖号"
        selectByMouse: true
        maximumLength: root.maxLength > 0 ? root.maxLength : 32767
        inputMethodHints: Qt.ImhNoPredictiveText
        onTextEdited: {
            const kept = Codes.filterInput(root.game, text);
            if (kept !== text)
                text = kept;
        }
        onTextChanged: {
            if (!root._ready)
                return;
            kept.keep(text);
            root.changed(text);
        }
    }

    Label {
        objectName: "counter"
        visible: root.maxLength > 0
        text: field.length + "/" + root.maxLength
        font.pixelSize: 11
        color: Theme.secondaryText
    }

    IconToolButton {
        objectName: "recentButton"
        name: "list"
        tip: "近期开奖"
        onClicked: sheet.open()
    }

    Drawer {
        id: sheet
        objectName: "recentSheet"
        edge: Qt.BottomEdge
        parent: Overlay.overlay
        width: parent ? parent.width : 600
        height: parent ? parent.height * 0.7 : 500
        modal: true
        Material.theme: Theme.dark ? Material.Dark : Material.Light

        Loader {
            anchors.fill: parent
            active: sheet.visible
            sourceComponent: LastCodeBottomSheetContent {
                game: root.game
                focus: true
                onPicked: json => {
                    const code = JSON.parse(json).c;
                    root._setText(root.game === Games.Id3d ? code.split("+")[0] : code);
                }
                onCloseRequested: sheet.close()
            }
        }
    }
}
