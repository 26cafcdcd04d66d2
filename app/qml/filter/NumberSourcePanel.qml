// Not bound: its pads are instantiated by a Loader, which Qt 6.4 refuses for bound components.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// Step 1 of the number games: the game's pad on the selection model of its selection page,
// whose pick (kept with that page's) becomes the page's ticket `co`. Zone games (双色球,
// 大乐透: two zones; 七乐彩, 15选5: one) hand over the ticket while it holds bets, the empty
// text otherwise; positional games (福彩3D, 排列3, 排列5, 七星彩) after every change, empty
// while a position is empty. What a pick lacks becomes the page's `sourceHint`. A pick changed
// on the selection page since this panel last showed one is announced, the old one a click
// away.
// The header stays pinned at the top of `scroller` while the step scrolls under it.
Item {
    id: root

    required property FilterModel model
    // The page's game when the panel was made: a panel serves one game.
    required property int game
    // The Flickable the step scrolls in (set by CodeSelect).
    property Item scroller: null
    // Game → pad: "two" (DltButton), "one" (QlcButton), "pos" (QxcButton).
    readonly property var pads: ({
            [Games.IdSsq]: "two",
            [Games.IdDlt]: "two",
            [Games.IdQlc]: "one",
            [Games.Id15x5]: "one",
            [Games.Id3d]: "pos",
            [Games.IdP3]: "pos",
            [Games.IdP5]: "pos",
            [Games.IdQxc]: "pos"
        })
    readonly property string pad: pads[game] ?? ""
    readonly property bool positional: pad === "pos"
    readonly property SelectCodeBase selection: positional ? posModel : zoneModel
    readonly property alias header: header
    // How far the step's top has scrolled above the scroller's top.
    readonly property real scrolledBy: scroller ? scroller.contentY - root.mapToItem(scroller.contentItem, 0, 0).y : 0

    implicitHeight: header.height + body.implicitHeight

    // Only the model of the game's kind gets the game; the other stays unused.
    SelectCodeModel {
        id: zoneModel
        game: root.positional ? 0 : root.game
        onMessage: text => Helpers.showNotification(root, text, 3)
        onCodeChanged: text => root.model.onChangeCode(text)
    }
    SelectCodeQxcModel {
        id: posModel
        game: root.positional ? root.game : 0
        onMessage: text => Helpers.showNotification(root, text, 3)
        onCodeChanged: text => root.model.onChangeCode(text)
    }

    // What the pick lacks to make a ticket, as the pad's count line says it; empty while it
    // makes one. The page refuses a run of the ticket with it.
    readonly property string lack: {
        if (positional)
            return posModel.count !== 0 ? "" : "至少选择 " + posModel.fNum + " 个号码";
        if (zoneModel.count !== "0")
            return "";
        if (pad === "two")
            return "至少选择 " + zoneModel.redNum + " 个" + zoneModel.redName + "号码，" + zoneModel.blueNum + " 个" + zoneModel.blueName + "号码";
        return "至少选择 " + zoneModel.redNum + " 个号码";
    }
    Binding {
        target: root.model
        property: "sourceHint"
        value: root.lack
    }

    Component.onCompleted: selection.init()

    function save() {
        selection.save();
        notice.flush();
    }

    function random() {
        if (positional)
            posModel.changeRandomMany();
        else
            zoneModel.random();
    }

    // Zone pads check every number; the positional pad toggles, and its ticket list stays.
    function selectAll() {
        if (!positional)
            zoneModel.selectAll();
        else if (posModel.count < 1)
            posModel.selectAll();
        else
            posModel.cleanSelect();
    }

    function edit() {
        Helpers.showTextInputBox(root, "修改号码", selection.code).then(text => {
            if (text === null)
                return;
            if (root.positional)
                posModel.setCodeText(text);
            else
                zoneModel.setCode(text);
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
            game: root.game
            kind: KeptTextModel.FilterPick
            message: "选号已在选号工具中更改"
            current: root.selection.code
            ready: root.selection.ready
            onRestore: previous => root.selection.restoreCode(previous)
        }

        IssueDropdownButton {
            objectName: "issueChooser"
            width: parent.width
            game: root.game
            // The run is for the chosen issue ("ss").
            onChanged: issue => {
                root.selection.onChangeIssue(issue);
                if (issue > 0)
                    root.model.ss = issue;
            }
        }

        Loader {
            objectName: "pad"
            width: parent.width
            sourceComponent: root.pad === "two" ? twoZones : root.pad === "one" ? oneZone : root.pad === "pos" ? positions : null
        }
    }

    Component {
        id: twoZones
        DltButton {
            model: zoneModel
        }
    }
    Component {
        id: oneZone
        QlcButton {
            model: zoneModel
        }
    }
    Component {
        id: positions
        QxcButton {
            model: posModel
            twoColumns: false
        }
    }

    SourceStepHeader {
        id: header
        objectName: "sourceHeader"
        z: 2
        width: root.width
        y: Math.max(0, Math.min(root.scrolledBy, root.height - height))
        onRandom: root.random()
        onSelectAll: root.selectAll()
        onEdit: root.edit()
        onTapped: root.scrollIntoView()
    }
}
