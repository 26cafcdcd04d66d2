import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelto.App

// The body of the pool panels of the code picker: the issue chooser, the odds source, the
// header and the outcome buttons on a model of its own, started from `text` (the game's kept
// ticket when empty); changed(text) reports the ticket after every change.
Flickable {
    id: root

    required property int game
    property string text
    property Component headerComponent
    property Component buttonsComponent
    readonly property alias model: selection
    readonly property bool oddsGame: game === Games.IdZc14 || game === Games.IdRx9

    signal changed(string text)

    contentWidth: width
    contentHeight: body.implicitHeight
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    ScrollBar.vertical: ScrollBar {}

    SelectCodeSfcModel {
        id: selection
        game: root.game
        onMessage: text => Helpers.showNotification(root, text, 3)
        onCodeChanged: text => root.changed(text)
    }

    Component.onCompleted: selection.init(root.text)

    Column {
        id: body
        width: root.width
        spacing: 6

        IssueDropdownButton {
            width: body.width
            game: root.game
            onChanged: issue => selection.onChangeIssue(issue)
        }
        RowLayout {
            visible: root.oddsGame
            width: body.width
            Label {
                Layout.leftMargin: 16
                text: "赔率"
                color: Theme.secondaryText
            }
            ComboBox {
                objectName: "oddsBox"
                Layout.preferredWidth: 150
                model: selection.oddsNames
                currentIndex: selection.oddsIndex
                onActivated: index => selection.changeOddsIndex(index)
            }
            Item {
                Layout.fillWidth: true
            }
        }
        Loader {
            width: body.width
            sourceComponent: root.headerComponent
            onLoaded: {
                item.actionsRequested.connect(() => sheet.open());
                item.shareRequested.connect(() => Helpers.shareText(root, sheet.shareText()));
            }
        }
        Loader {
            width: body.width
            active: selection.zc14Model !== null
            sourceComponent: root.buttonsComponent
        }
    }

    PoolActionSheet {
        id: sheet
        selection: selection
        host: root
    }
}
