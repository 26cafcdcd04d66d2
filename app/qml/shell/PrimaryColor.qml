// Not bound: its components are instantiated by Loaders, which Qt 6.4 refuses for bound ones.
import QtQuick
import Kelto.App

// The colour blocks of the primary colour while the custom theme is on; nothing otherwise.
Loader {
    width: parent ? parent.width : implicitWidth
    // Out of the column while inactive: an unloaded Loader keeps its last height.
    visible: active
    active: Theme.customTheme

    sourceComponent: CustomColor {
        objectName: "primaryColor"
        value: Theme.primaryColor
        swatches: Theme.swatches
        onPicked: color => Theme.changePrimaryColor(color)
    }
}
