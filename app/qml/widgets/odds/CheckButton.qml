import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The toggle button of the football pick controls: a label and, when given, its odds. It does
// not change its own state: a tap reports picked(value, index, !selected) and the owner redraws it.
AbstractButton {
    id: root

    property string oddsLabel: ""
    property bool selected: false
    property color selectedColor: Theme.accent
    // The unpicked button and its texts follow the theme.
    readonly property color plainText: Theme.dark ? "#eeeeee" : Qt.rgba(0, 0, 0, 0.87)
    property color oddsColor: plainText
    property color plainColor: Theme.dark ? "#424242" : "white"
    property int value: 0
    property int index: 0
    property bool vertical: false

    signal picked(int value, int index, bool on)

    implicitWidth: 66
    implicitHeight: vertical && oddsLabel !== "" ? 40 : 30
    focusPolicy: Qt.StrongFocus
    Accessible.name: text + (oddsLabel !== "" ? " " + oddsLabel : "")
    Accessible.checked: selected
    onClicked: root.picked(root.value, root.index, !root.selected)
    // A quick second tap arrives as a double click: it toggles again.
    onDoubleClicked: root.picked(root.value, root.index, !root.selected)

    // The texts on the fill: white or near black, whichever reads on it (white on the pale
    // dark-theme accent or the grey of a started match does not).
    readonly property color _selectedInk: Theme.textOn(selectedColor)
    readonly property color _labelColor: selected ? _selectedInk : plainText
    readonly property bool _withOdds: oddsLabel !== ""

    // Kept light: a list shows hundreds of these, made as it scrolls.
    background: Rectangle {
        radius: 3
        color: root.selected ? root.selectedColor : root.plainColor
        border.width: root.visualFocus ? 2 : 0.5
        border.color: Theme.primary
    }

    // The label alone, centred; with odds the label and the odds side by side, or one over the
    // other when vertical.
    contentItem: Item {
        Text {
            x: 0
            y: 0
            width: root._withOdds && !root.vertical ? parent.width / 2 : parent.width
            height: root._withOdds && root.vertical ? parent.height / 2 : parent.height
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: root.text
            color: root._labelColor
            font.pixelSize: 13
        }
        Text {
            visible: root._withOdds
            x: root.vertical ? 0 : parent.width / 2
            y: root.vertical ? parent.height / 2 : 0
            width: root.vertical ? parent.width : parent.width / 2
            height: root.vertical ? parent.height / 2 : parent.height
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            text: root.oddsLabel
            // The odds colours are picked for a light button: on the dark one they are lightened.
            color: root.selected ? root._selectedInk : Theme.readable(root.oddsColor, root.plainColor)
            font.pixelSize: 12
        }
    }
}
