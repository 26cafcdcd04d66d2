pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// Step 1 of 快乐8: the keno pad on the keno selection model (its play and pick kept with the
// keno selection page's), whose ticket "N|numbers" becomes the page's `co` while it holds
// bets; another play with tickets in the basket starts an empty basket step, after asking.
// Its random action picks on the pad, or asks the server for random tickets straight
// into the page's basket. A pick changed on the selection page since this panel last showed
// one is announced, the old one a click away. The header stays pinned at the top of `scroller`.
Item {
    id: root

    required property FilterModel model
    property int game: Games.IdKl8
    // The Flickable the step scrolls in (set by CodeSelect).
    property Item scroller: null
    readonly property alias selection: kl8
    readonly property alias header: header
    // How far the step's top has scrolled above the scroller's top.
    readonly property real scrolledBy: scroller ? scroller.contentY - root.mapToItem(scroller.contentItem, 0, 0).y : 0

    implicitHeight: header.height + body.implicitHeight

    SelectCodeKl8Model {
        id: kl8
        onMessage: text => Helpers.showNotification(root, text, 3)
        onCodeChanged: text => root.model.onChangeCode(text)
    }

    Kl8RandomModel {
        id: randomPick
        page: root.model
        onPickOnPad: count => kl8.changeRandomRed(count)
    }

    // What the pick lacks to make a ticket, as the count line says it; the page refuses a run
    // of the ticket with it.
    Binding {
        target: root.model
        property: "sourceHint"
        value: kl8.count !== "0" ? "" : "至少选" + kl8.pick + "个号码"
    }

    Component.onCompleted: kl8.init()

    function save() {
        kl8.save();
        notice.flush();
    }

    function random() {
        if (randomPick.busy)
            return;
        Helpers.showRandomNumPicker(kl8.selectNum > kl8.pick, root).then(answer => {
            if (answer !== null)
                randomPick.run(kl8.code, answer.count, answer.within, answer.bankers);
        });
    }

    function edit() {
        Helpers.showTextInputBox(root, "修改号码", kl8.code).then(text => {
            if (text !== null)
                kl8.setCode(text);
        });
    }

    function scrollIntoView() {
        if (root.model.narrow && root.scroller)
            root.scroller.contentY = root.mapToItem(root.scroller.contentItem, 0, 0).y;
    }

    Column {
        id: body
        objectName: "sourceBody"
        y: header.height
        width: root.width
        topPadding: 4
        spacing: 6

        ChangedElsewhereNotice {
            id: notice
            objectName: "pickNotice"
            width: parent.width
            game: Games.IdKl8
            kind: KeptTextModel.FilterPick
            message: "选号已在选号工具中更改"
            current: kl8.code
            ready: kl8.ready
            onRestore: previous => kl8.restoreCode(previous)
        }

        IssueDropdownButton {
            objectName: "issueChooser"
            width: parent.width
            game: Games.IdKl8
            // The run is for the chosen issue ("ss").
            onChanged: issue => {
                kl8.onChangeIssue(issue);
                if (issue > 0)
                    root.model.ss = issue;
            }
        }

        // The basket's tickets are of the play they were made in: another play starts an empty
        // step (the old one an undo away), after the user agrees.
        Kl8Button {
            objectName: "pad"
            width: parent.width
            model: kl8
            switchQuestion: n => n === kl8.pick ? "" : root.model.playSwitchQuestion() || kl8.playSwitchQuestion(n)
            onSwitched: root.model.startNewStep()
        }
    }

    SourceStepHeader {
        id: header
        objectName: "sourceHeader"
        z: 2
        width: root.width
        y: Math.max(0, Math.min(root.scrolledBy, root.height - height))
        onRandom: root.random()
        onSelectAll: kl8.selectAll()
        onEdit: root.edit()
        onTapped: root.scrollIntoView()

        BusyIndicator {
            objectName: "randomBusy"
            anchors.verticalCenter: parent.verticalCenter
            anchors.right: parent.right
            anchors.rightMargin: 120
            implicitWidth: 24
            implicitHeight: 24
            visible: randomPick.busy
            running: visible
        }
    }
}
