pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// One zone of the two-zone pad: a header (zone ball, label, the clear button while numbers
// are chosen, the random-count choice and "机选") over the zone's numbers with their omission
// and hot values.
Column {
    id: root

    required property SelectCodeModel model
    property bool back: false
    readonly property string omitKey: model.omitKeys[back ? 1 : 0] ?? ""
    readonly property color zoneColor: (Settings.revision, Settings.ballColor(model.game, back ? 1 : 0))
    readonly property var choices: back ? model.blueRndChoices : model.redRndChoices
    readonly property int rnd: back ? model.blueRnd : model.redRnd

    spacing: 4

    function randomPick(k) {
        if (back)
            model.changeRandomBlue(k);
        else
            model.changeRandomRed(k);
    }

    RowLayout {
        width: parent.width
        spacing: 4

        Rectangle {
            Layout.leftMargin: 8
            width: 18
            height: 18
            radius: 9
            color: root.zoneColor
        }
        Label {
            Layout.fillWidth: true
            text: " " + (root.back ? root.model.blueName : root.model.redName)
            font.weight: Font.Medium
        }
        IconToolButton {
            objectName: root.back ? "cleanBlue" : "cleanRed"
            visible: (root.back ? root.model.blueBuy : root.model.redBuy) > 0
            name: "clear"
            tip: "清空" + (root.back ? root.model.blueName : root.model.redName)
            onClicked: root.back ? root.model.cleanBlue() : root.model.cleanRed()
        }
        ComboBox {
            objectName: root.back ? "blueRandomCount" : "redRandomCount"
            Layout.preferredWidth: 76
            model: root.choices
            currentIndex: root.choices.indexOf(root.rnd)
            onActivated: index => root.randomPick(root.choices[index])
            ToolTip.visible: hovered
            ToolTip.delay: 600
            ToolTip.text: "机选个数"
        }
        Button {
            objectName: root.back ? "blueRandom" : "redRandom"
            Layout.rightMargin: 4
            flat: true
            text: "机选"
            onClicked: root.randomPick(root.rnd)
        }
    }

    CodeCheckBoxListButton {
        objectName: root.back ? "bluePad" : "redPad"
        x: 6
        width: parent.width - 12
        enabled: root.model.ready
        texts: root.back ? root.model.blueText : root.model.redText
        values: root.back ? root.model.blueValue : root.model.redValue
        selected: root.back ? root.model.blueFlags : root.model.redFlags
        color: root.zoneColor
        size: 30
        omits: root.model.showOmit ? (root.model.valuesVersion, root.model.omitValues(root.omitKey)) : []
        hots: root.model.showHot ? (root.model.valuesVersion, root.model.hotValues(root.omitKey)) : []
        onChanged: (value, position, flag) => root.back ? root.model.onChangedBlue(value, position, flag) : root.model.onChangedRed(value, position, flag)
    }
}
