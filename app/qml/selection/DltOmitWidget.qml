pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kelto.App

// The omission bar of a two-zone pad: a card holding the count line of the zone selection model
// and, when its layout has omission keys, the "遗漏"/"冷热" switches at the line's end.
CardBox {
    id: root

    required property SelectCodeModel model

    objectName: "omitBar"

    RowLayout {
        width: parent.width
        CodeCountTip {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            model: root.model
        }
        OmitRadioList {
            visible: root.model.omitKeys.length > 0
            model: root.model
        }
    }
}
