// Not bound: its components are instantiated by Loaders, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import Kelto.App

// A row with a title and a ball "中" in the colour; a click opens the colour dialog (hue,
// saturation, value and alpha), whose OK reports the new colour through `picked`.
ListRow {
    id: root

    property color color

    signal picked(color color)

    trailing: RoundedLetter {
        letterHeight: 30
        shapeColor: root.color
        textColor: "white"
        text: "中"
        fontSize: 15
        bold: true
    }

    onClicked: Helpers.openDialog(dialog)

    ColorDialog {
        id: dialog
        title: root.text
        selectedColor: root.color
        options: ColorDialog.ShowAlphaChannel
        onAccepted: root.picked(selectedColor)
    }
}
