pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The one-zone pad (7-of-30, 5-of-15) of a zone selection model: the count line with the
// omission switches, then the numbers in the game's first ball colour with the omission and
// hot values of the first omission key under them.
CardBox {
    id: root

    required property SelectCodeModel model
    readonly property string omitKey: model.omitKeys.length > 0 ? model.omitKeys[0] : ""

    width: parent ? parent.width : implicitWidth

    RowLayout {
        width: parent.width
        spacing: 4

        Label {
            objectName: "countText"
            Layout.fillWidth: true
            Layout.leftMargin: 12
            textFormat: Text.StyledText
            font.pixelSize: 13
            readonly property string accent: "<font color=\"" + Theme.accent + "\">"
            text: root.model.count !== "0"
                  ? "已选 " + accent + root.model.count + "</font> 注，" + accent + root.model.money + "</font> 元"
                  : "至少选择 " + accent + root.model.redNum + "</font> 个号码."
        }

        OmitRadioList {
            model: root.model
        }
    }

    CodeCheckBoxListButton {
        objectName: "redPad"
        anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
        width: Math.min(parent ? parent.width - 12 : implicitWidth, 11 * (size + 3))
        enabled: root.model.ready
        texts: root.model.redText
        values: root.model.redValue
        selected: root.model.redFlags
        color: (Settings.revision, Settings.ballColor(root.model.game, 0))
        size: 30
        omits: root.model.showOmit ? (root.model.valuesVersion, root.model.omitValues(root.omitKey)) : []
        hots: root.model.showHot ? (root.model.valuesVersion, root.model.hotValues(root.omitKey)) : []
        onChanged: (value, position, flag) => root.model.onChangedRed(value, position, flag)
    }
}
