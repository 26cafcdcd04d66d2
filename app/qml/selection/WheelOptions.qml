pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// "处理方式" of a wheel reduction: why nothing is offered while the table offers nothing for
// the pick, then one radio choice per guarantee in equal columns of at least 120 px.
CardBox {
    id: root

    required property ZnBcModel wheel

    Label {
        leftPadding: 16
        topPadding: 8
        text: "处理方式"
        font.weight: Font.Medium
    }
    Label {
        objectName: "unsupported"
        visible: root.wheel.options.length === 0
        width: parent.width
        leftPadding: 16
        rightPadding: 16
        bottomPadding: 8
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: Material.secondaryTextColor
        text: root.wheel.unsupportedText
    }
    WrapAuto {
        objectName: "options"
        x: 8
        width: parent.width - 16
        minItemWidth: 120
        model: root.wheel.options
        delegate: RadioButton {
            required property int index
            required property string modelData
            objectName: "option" + index
            width: parent ? parent.cellWidth : 120
            text: modelData
            checked: root.wheel.selected === index
            onToggled: if (checked)
                root.wheel.selected = index
        }
    }
}
