pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The two switches of a pad's omission model: "遗漏" (omission values under the balls) and
// "冷热" (hot values), each with its tooltip.
Row {
    id: root

    required property QtObject model

    spacing: 0

    CheckBox {
        objectName: "showOmit"
        text: "遗漏"
        checked: root.model.showOmit
        font.pixelSize: 12
        onClicked: root.model.changeShowOmit()
        ToolTip.visible: hovered
        ToolTip.delay: 600
        ToolTip.text: "指此号码自上次开出至本期未出现的期数"
    }

    CheckBox {
        objectName: "showHot"
        text: "冷热"
        checked: root.model.showHot
        font.pixelSize: 12
        onClicked: root.model.changeShowHot()
        ToolTip.visible: hovered
        ToolTip.delay: 600
        ToolTip.text: "指此号码近100期出现次数"
    }
}
