import QtQuick
import QtQuick.Controls.Material

// The right chevron at the end of a row that opens something; mirrored right to left.
Icon {
    name: "chevronRight"
    size: 22
    color: Material.hintTextColor
    transform: Scale {
        origin.x: 11
        xScale: Qt.application.layoutDirection === Qt.RightToLeft ? -1 : 1
    }
}
