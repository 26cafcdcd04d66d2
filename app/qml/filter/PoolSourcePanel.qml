import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// Step 1 of the football pools 胜负彩 (18), 任选9 (17) and 进球彩 (7) on the pools' selection
// model (its odds source and ticket kept with the pool page's): the issue, the odds source and
// the count line, and the rows of outcome buttons. The page gets the ticket as `co`, the odds
// text of the issue as `od` (18 and 17) and the issue as `ss`. The issue chooser drives the
// model, so rows, odds and `ss` stay on one issue. A ticket changed on the pool page since
// this panel last showed one is announced, the old one a click away. The header stays pinned
// at the top of `scroller`.
Item {
    id: root

    required property FilterModel model
    required property int game
    // The Flickable the step scrolls in (set by CodeSelect).
    property Item scroller: null
    readonly property alias selection: pool
    readonly property alias header: header
    readonly property bool oddsGame: game === Games.IdZc14 || game === Games.IdRx9
    // How far the step's top has scrolled above the scroller's top.
    readonly property real scrolledBy: scroller ? scroller.contentY - root.mapToItem(scroller.contentItem, 0, 0).y : 0
    readonly property real issue: pool.issue

    implicitHeight: header.height + body.implicitHeight

    SelectCodeSfcModel {
        id: pool
        game: root.game
        onMessage: text => Helpers.showNotification(root, text, 3)
        onCodeChanged: text => root.model.onChangeCode(text)
        onOddsLoaded: text => root.model.onChangeOdds(text)
    }

    // The model's issue is the one whose matches and odds are shown: `ss` follows it, and the
    // odds of the issue before it are no longer sent.
    onIssueChanged: {
        if (root.issue === 0 || root.model.ss === root.issue)
            return;
        root.model.ss = root.issue;
        if (root.oddsGame && root.model.od !== "")
            root.model.onChangeOdds("");
    }

    // What the rows lack to make a ticket, as the count line says it; the page refuses a run
    // of the ticket with it.
    Binding {
        target: root.model
        property: "sourceHint"
        value: pool.count > 0 ? "" : root.game === Games.IdRx9 ? "至少选9场比赛" : "每场比赛至少选1个号码"
    }

    Component.onCompleted: pool.init("")

    function save() {
        pool.saveCodes();
        notice.flush();
    }

    function selectAll() {
        const zc = pool.zc14Model;
        if (zc)
            zc.code = pool.count <= 0 ? zc.allText() : zc.emptyText();
    }

    function edit() {
        const zc = pool.zc14Model;
        if (!zc)
            return;
        Helpers.showTextInputBox(root, "修改号码", zc.code).then(text => {
            if (text !== null && text !== undefined)
                zc.code = text;
        });
    }

    function pickBy(place) {
        const zc = pool.zc14Model;
        if (!zc)
            return;
        if (place === 0)
            zc.selectFirst();
        else if (place === 1)
            zc.selectSecond();
        else
            zc.selectThird();
    }

    function editOdds() {
        const zc = pool.zc14Model;
        if (!zc)
            return;
        Helpers.showTextInputBox(root, "自定义赔率", zc.odds, {
            maxLines: 14,
            onCheck: text => new Promise(resolve => pool.checkOdds(text, ok => resolve(ok)))
        }).then(text => {
            if (text !== null && text !== undefined)
                pool.saveUserOdds(text);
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
            current: pool.zc14Model ? pool.zc14Model.code : ""
            ready: pool.zc14Model !== null
            onRestore: previous => {
                if (pool.zc14Model)
                    pool.zc14Model.code = previous;
            }
        }

        IssueDropdownButton {
            objectName: "issueChooser"
            width: parent.width
            game: root.game
            onChanged: issue => pool.onChangeIssue(issue)
        }

        CardBox {
            objectName: "oddsCard"
            visible: root.oddsGame
            width: parent.width
            RowLayout {
                width: parent.width
                spacing: 6
                Label {
                    Layout.leftMargin: 16
                    text: "赔率"
                    color: Theme.secondaryText
                }
                OddsBox {
                    Layout.preferredWidth: 140
                    pool: root.selection
                    onCustomRequested: root.editOdds()
                }
                Item {
                    Layout.fillWidth: true
                    Layout.preferredHeight: oddsTip.implicitHeight
                    Layout.rightMargin: 8
                    clip: true
                    Loader {
                        id: oddsTip
                        anchors.centerIn: parent
                        active: root.oddsGame
                        sourceComponent: root.game === Games.IdRx9 ? rx9Tip : zc14Tip
                    }
                }
            }
        }

        PoolDataNotice {
            width: parent.width
            pool: root.selection
        }

        Loader {
            objectName: "poolRows"
            width: parent.width
            active: pool.zc14Model !== null
            sourceComponent: root.game === Games.IdJqc ? jqcRows : sfcRows
        }

        ZcJqcCountTip {
            visible: root.game === Games.IdJqc
            anchors.horizontalCenter: parent.horizontalCenter
            model: pool
        }

        Item {
            width: 1
            height: 4
        }
    }

    Component {
        id: zc14Tip
        Zc14CountTip {
            model: pool
        }
    }
    Component {
        id: rx9Tip
        ZcRx9CountTip {
            model: pool
        }
    }
    Component {
        id: sfcRows
        SfcCode {
            model: pool.zc14Model
        }
    }
    Component {
        id: jqcRows
        JqcCode {
            model: pool.zc14Model
        }
    }

    SourceStepHeader {
        id: header
        objectName: "sourceHeader"
        z: 2
        width: root.width
        y: Math.max(0, Math.min(root.scrolledBy, root.height - height))
        oddsShown: root.oddsGame
        onRandom: {
            if (pool.zc14Model)
                pool.zc14Model.random();
        }
        onSelectAll: root.selectAll()
        onEdit: root.edit()
        onOddsPick: place => root.pickBy(place)
        onEditOdds: root.editOdds()
        onTapped: root.scrollIntoView()
    }
}
