pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The count line of the digit pad: "已选 N 注 M 元", or "至少选择 n 个号码" while a position
// has no digit, with the omission switches at its end.
CardBox {
    id: root

    required property SelectCodeQxcModel model

    objectName: "countCard"
    width: parent ? parent.width : implicitWidth

    RowLayout {
        width: parent.width
        Label {
            objectName: "countText"
            Layout.fillWidth: true
            Layout.leftMargin: 12
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.StyledText
            font.pixelSize: 13
            readonly property string accent: "<font color=\"" + Theme.accent + "\">"
            text: root.model.count !== 0
                  ? "已选 " + accent + root.model.count + "</font> 注 " + accent + (root.model.count * 2) + "</font> 元"
                  : "至少选择 " + accent + root.model.fNum + "</font> 个号码"
        }
        OmitRadioList {
            model: root.model
        }
    }
}
