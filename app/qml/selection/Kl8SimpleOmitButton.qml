pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The keno pad of the analysis tools: the play "选" 1 … 20 with the omission switches, the
// count line with the clear button, the random count (1 … 27) and "机选", over the 80 numbers
// with their omission and hot values.
Column {
    id: root

    required property Kl8SimpleOmitCodeController model
    readonly property var plays: Array.from({
        length: 20
    }, (_, i) => "选" + (i + 1))
    readonly property string accent: "<font color=\"" + Theme.accent + "\">"

    spacing: 6

    RowLayout {
        width: parent.width
        Label {
            Layout.leftMargin: 12
            text: "玩法"
            color: Theme.secondaryText
        }
        ComboBox {
            objectName: "playChooser"
            Layout.preferredWidth: 96
            model: root.plays
            currentIndex: root.model.pick - 1
            onActivated: index => root.model.changeBuyType(index + 1)
        }
        Item {
            Layout.fillWidth: true
        }
        OmitRadioList {
            model: root.model
        }
    }

    RowLayout {
        width: parent.width
        spacing: 4
        Label {
            objectName: "countText"
            Layout.fillWidth: true
            Layout.leftMargin: 12
            textFormat: Text.StyledText
            font.pixelSize: 12
            elide: Text.ElideRight
            text: root.model.redBuy === 0
                  ? "至少选 " + root.accent + root.model.pick + "</font> 个号码"
                  : "已选 " + root.accent + root.model.redBuy + "</font> 个号码，共 " + root.accent + root.model.bets + "</font> 注"
        }
        IconToolButton {
            objectName: "cleanRed"
            visible: root.model.redBuy >= 1
            name: "clear"
            tip: "清空选号"
            onClicked: root.model.cleanRed()
        }
        ComboBox {
            objectName: "randomCount"
            Layout.preferredWidth: 76
            model: root.model.rndChoices
            currentIndex: root.model.rndChoices.indexOf(root.model.randomCount)
            onActivated: index => root.model.changeRandomRed(root.model.rndChoices[index])
            ToolTip.visible: hovered
            ToolTip.delay: 600
            ToolTip.text: "机选个数"
        }
        Button {
            objectName: "randomPick"
            Layout.rightMargin: 4
            flat: true
            text: "机选"
            onClicked: root.model.changeRandomRed(root.model.randomCount)
        }
    }

    CodeCheckBoxListButton {
        objectName: "redPad"
        x: 6
        width: parent.width - 12
        texts: root.model.redText
        values: root.model.redValue
        selected: root.model.redFlags
        color: (Settings.revision, Settings.ballColor(Games.IdKl8, 0))
        size: 30
        omits: root.model.showOmit ? (root.model.valuesVersion, root.model.omitValues("qq")) : []
        hots: root.model.showHot ? (root.model.valuesVersion, root.model.hotValues("qq")) : []
        onChanged: (value, position, flag) => root.model.onChangedRed(value, position, flag)
    }
}
