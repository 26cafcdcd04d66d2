pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The issue chooser card of a game: "期号", the issues on sale (newest first), the chosen
// issue's closing time; "切换到当前销售期" returns to the issue on sale (greyed while it is
// chosen), "添加期号" adds any drawn issue by number. changed(issue) reports every new choice (0
// for none). A chooser that does not remember starts at the issue on sale and keeps its choices
// to itself, so that it moves no other page's issue.
CardBox {
    id: root

    required property int game
    property bool remembered: true
    readonly property alias model: screenModel

    signal changed(int issue)

    Component.onCompleted: model.init(game, remembered)

    RowLayout {
        width: parent.width
        spacing: 6

        Label {
            Layout.leftMargin: 16
            text: "期号"
            color: root.Material.secondaryTextColor
        }

        ComboBox {
            id: box
            objectName: "issueBox"
            Layout.preferredWidth: 130
            model: root.model.issues
            currentIndex: root.model.currentIndex
            Accessible.name: "期号"
            onActivated: index => {
                if (root.remembered)
                    Settings.setIssue(root.game, String(root.model.issues[index]));
                root.model.choose(index);
            }
        }

        Label {
            objectName: "issueDate"
            Layout.fillWidth: true
            text: root.model.dateText
            color: root.Material.secondaryTextColor
            elide: Text.ElideRight
        }

        // Only while another issue than the one on sale is chosen: there is nothing to switch
        // to otherwise.
        IconToolButton {
            objectName: "switchToSale"
            name: "swap"
            tip: "切换到当前销售期"
            enabled: root.model.current !== root.model.sale
            onClicked: {
                if (root.remembered && root.model.sale !== 0)
                    Settings.setIssue(root.game, String(root.model.sale));
                root.model.chooseSale();
            }
        }

        IconToolButton {
            objectName: "addIssue"
            Layout.rightMargin: 6
            name: "playlistAdd"
            tip: "添加期号"
            // At the issue shown; with none, the first of this year.
            onClicked: Helpers.showIssuePicker(root, root.model.current !== 0 ? root.model.current
                                                                              : new Date().getFullYear() * 1000 + 1)
                .then(n => {
                    if (n !== null)
                        root.model.addIssue(n);
                })
        }
    }

    IssueChooserModel {
        id: screenModel
        onMessage: text => Helpers.showNotification(root, text, 3)
        onIssueChanged: issue => root.changed(issue)
    }
}
