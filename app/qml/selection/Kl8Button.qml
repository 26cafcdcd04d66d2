pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The keno pad of a keno selection model: the play ("选" 1 … 20) with the omission switches
// (another play empties a non-empty ticket list, so it asks first), then the count line with the clear button, the random count and "机选" over the 80 numbers
// with their omission and hot values.
Column {
    id: root

    required property SelectCodeKl8Model model
    readonly property var plays: Array.from({
        length: 20
    }, (_, i) => "选" + (i + 1))

    // The question before a switch to play n, empty to switch at once; a host that keeps
    // tickets of its own asks its own.
    property var switchQuestion: n => root.model.playSwitchQuestion(n)

    // A switch to play n has been made.
    signal switched(int n)

    spacing: 6

    // Switches to pick n; with tickets in the list only after the user agrees, else the
    // chooser shows the current play again.
    function choosePlay(n) {
        const question = root.switchQuestion(n);
        if (question === "") {
            root.model.changeBuyType(n);
            root.switched(n);
            return;
        }
        Helpers.showAlertDialog(root, question).then(ok => {
            if (ok === true) {
                root.model.changeBuyType(n);
                root.switched(n);
            }
            playChooser.currentIndex = Qt.binding(() => root.model.pick - 1);
        });
    }

    CardBox {
        width: parent.width
        RowLayout {
            width: parent.width
            Label {
                Layout.leftMargin: 12
                text: "玩法"
                color: Theme.secondaryText
            }
            ComboBox {
                id: playChooser
                objectName: "playChooser"
                Layout.preferredWidth: 96
                model: root.plays
                currentIndex: root.model.pick - 1
                onActivated: index => root.choosePlay(index + 1)
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: "选择玩法"
            }
            Item {
                Layout.fillWidth: true
            }
            OmitRadioList {
                model: root.model
            }
        }
    }

    CardBox {
        width: parent.width
        RowLayout {
            width: parent.width
            spacing: 4
            Kl8CountTip {
                Layout.fillWidth: true
                Layout.leftMargin: 12
                model: root.model
            }
            IconToolButton {
                objectName: "cleanRed"
                visible: root.model.selectNum > 0
                name: "clear"
                tip: "清空选号"
                onClicked: root.model.cleanRed()
            }
            ComboBox {
                objectName: "randomCount"
                Layout.preferredWidth: 76
                model: root.model.redRndChoices
                currentIndex: root.model.redRndChoices.indexOf(root.model.randomCount)
                onActivated: index => root.model.changeRandomRed(root.model.redRndChoices[index])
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
            enabled: root.model.ready
            texts: root.model.redText
            values: root.model.redValue
            selected: root.model.redFlags
            color: (Settings.revision, Settings.ballColor(root.model.game, 0))
            size: 30
            omits: root.model.showOmit ? (root.model.valuesVersion, root.model.omitValues("qq")) : []
            hots: root.model.showHot ? (root.model.valuesVersion, root.model.hotValues("qq")) : []
            onChanged: (value, position, flag) => root.model.onChangedRed(value, position, flag)
        }
    }
}
