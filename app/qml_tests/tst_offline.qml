import QtQuick
import QtQuick.Controls
import QtTest
import Kelto.App
import Kelto.Testing

// The program on what it ships, with no data server: the issue choosers of the number games
// end with the next issue after the stored draws (filter, selection, media and 开奖对比 pages,
// "切换当前期", the picker), and the football pages say what they lack (the data-server line,
// the 14-match panel without matches or odds, the odds conditions' refusal, the user's own
// odds, the statistics cards) and where to set the server.
TestKit {
    id: test

    name: "Offline"
    width: 1200
    height: 900

    AppRoot {
        id: app
        width: test.width
        height: test.height
    }

    property Item page: app.stack.currentItem
    property FilterModel model: page && page.filterModel ? page.filterModel : null
    readonly property Item step1: page ? findChild(page, "step1") : null
    readonly property Item panel: step1 ? step1.item : null
    readonly property string noData: "暂无比赛数据：比赛与赔率只来自数据服务器，请在 设置 → 数据服务器 中填写地址"

    function snackText() {
        return app.snackBar.visible && app.snackBar.contentItem.item ? app.snackBar.contentItem.item.text : "";
    }

    function waitSnack(text) {
        tryVerify(() => snackText() === text, 10000, "the notification " + text + " (shown: " + snackText() + ")");
    }

    function open(path, argument) {
        Router.go("/");
        tryCompare(app.stack, "depth", 1);
        Router.push(path, argument);
        tryCompare(app.stack, "busy", false);
        compare(page.routePath, path);
    }

    function openFilter(lt) {
        open("/filter", { "lt": lt, "i": 0, "c": "" });
        tryVerify(() => model && model.ready, 10000);
        tryVerify(() => panel !== null && panel.selection !== undefined, 10000);
    }

    // The issue chooser under `item` once it has read its list.
    function chooser(item) {
        const c = findChild(item, "issueChooser");
        verify(c, "the issue chooser");
        tryVerify(() => !c.model.busy && c.model.issues.length > 0, 10000, "the issues are listed");
        return c;
    }

    function init() {
        app.snackBar.dismiss();
        for (const g of [2, 3])
            TestHooks.clearKey(g + "_issue");
        idle();
    }

    function cleanup() {
        for (const d of ["okButton", "issueText"]) {
            if (inOverlay(i => i.objectName === d))
                keyClick(Qt.Key_Escape);
        }
        Router.go("/");
        tryCompare(app.stack, "depth", 1);
    }

    function test_filterRunsForTheNextIssue() {
        openFilter("IdSsq");
        const c = chooser(panel);
        const listed = [];
        for (let i = 2026097; i >= 2026089; --i)
            listed.push(i);
        compare(c.model.issues, listed);
        compare(c.model.current, 2026097);
        compare(findChild(c, "issueBox").currentText, "2026097");
        tryCompare(model, "ss", 2026097);
        // A run over one ticket of 7 red numbers, picked on the pad, sends the issue.
        panel.selection.setCode("01 02 03 04 05 06 07+01");
        tryCompare(model, "co", "01 02 03 04 05 06 07+01");
        TestHooks.resetRequests();
        mouseClick(named(page, "runButton"));
        tryVerify(() => TestHooks.sent("/v1/tools/filter/2").length > 0, 10000, "the run is sent");
        tryVerify(() => !model.running, 30000);
        const body = TestHooks.sent("/v1/tools/filter/2")[0];
        verify(body.indexOf('"ss":2026097') > 0, body);

        // An older issue, then "切换当前期": the next issue again.
        c.model.choose(listed.indexOf(2026090));
        compare(model.ss, 2026090);
        mouseClick(findChild(c, "switchToSale"));
        compare(c.model.current, 2026097);
        compare(model.ss, 2026097);
        compare(findChild(c, "issueBox").currentText, "2026097");
    }

    function test_selectionHeaderAndPicker() {
        open("/tools_ssq_code_select");
        const c = chooser(page);
        compare(c.model.current, 2026097);
        compare(findChild(c, "issueBox").currentText, "2026097");
        mouseClick(findChild(c, "addIssue"));
        let text = null;
        tryVerify(() => (text = inOverlay(i => i.objectName === "issueText")) !== null, 5000, "the picker");
        compare(text.text, "2026~097 期");
        keyClick(Qt.Key_Escape);
        tryVerify(() => inOverlay(i => i.objectName === "issueText") === null);
    }

    function test_mediaOpensAtTheNextIssue() {
        open("/Media_ssq");
        tryVerify(() => page.model.ready, 10000);
        chooser(page);
        tryCompare(page.model, "issue", 2026097);
        // An undrawn issue: the tile shows the newest stored draw.
        const latest = findChild(findChild(page, "drawTile"), "latestTile");
        tryVerify(() => latest.visible && findChild(latest, "issue").text === "2026096期", 10000,
                  "the newest draw");
    }

    function test_historyHitOpensAtTheNextIssue_data() {
        return [{ tag: "双色球", path: "/tools_HistoryHitSsq", issue: 2026097 },
                { tag: "大乐透", path: "/tools_HistoryHitDlt", issue: 2026096 }];
    }

    function test_historyHitOpensAtTheNextIssue(data) {
        open(data.path);
        chooser(page);
        tryCompare(page, "tileIssue", data.issue);
    }

    // The issue tab of 开奖对比 opens on the newest draws, not on the query's fixed start.
    function test_historyHitIssueTabOpensOnTheNewestDraws() {
        TestHooks.clearKey("2_query");
        idle();
        open("/tools_HistoryHitSsq");
        const panel = named(page, "queryContent");
        tryCompare(panel, "ready", true);
        tryCompare(named(panel, "issueMaxField"), "text", "2026096");
        compare(named(panel, "issueMinField").text, "2026001");
        panel.tabs.currentIndex = 1;
        compare(panel.q.queryString, "by=1&issue_min=2026001&issue_max=2026096&offset=0");
        shot("offline-history-hit-issues");
    }

    function test_matchPagesNameTheDataServer_data() {
        return [{ tag: "竞彩足球", path: "/tools_JcZq_code_select" },
                { tag: "北京单场", path: "/tools_dc_code_select" },
                { tag: "胜负彩", path: "/tools_sfc_code_select" }];
    }

    function test_matchPagesNameTheDataServer(data) {
        open(data.path);
        tryVerify(() => {
            const shown = all(page, "emptyText").concat(all(page, "noDataText")).filter(l => l.visible);
            return shown.length > 0 && shown[0].text === test.noData;
        }, 10000, "the data-server line");
    }

    function test_settingsStoreTheDataServer() {
        open("/settings");
        const tile = findChild(page, "dataServerTile");
        verify(tile, "the data-server tile");
        tryVerify(() => !tile.model.busy);
        const field = findChild(tile, "dataServerField");
        field.text = "ftp://example";
        mouseClick(findChild(tile, "dataServerSave"));
        waitSnack("数据服务器地址无效");
        field.text = " http://127.0.0.1:9 ";
        mouseClick(findChild(tile, "dataServerSave"));
        waitSnack("已保存");
        // Saving synchronises at once; the card tells the result.
        const line = findChild(tile, "dataServerSync");
        tryVerify(() => line.visible && line.text === "无法连接数据服务器：连接被拒绝", 10000, line.text);
        showTile(tile);
        shot("settings-data-server-unreachable");
        // Read back from the box key "ServerUrl".
        tile.model.load();
        tryVerify(() => !tile.model.busy);
        compare(tile.model.url, "http://127.0.0.1:9/");
        compare(field.text, "http://127.0.0.1:9/");
        // The football pages tell a server set but not reached from one reached with nothing.
        open("/tools_JcZq_code_select");
        tryVerify(() => emptyLine() === "暂无比赛数据：无法连接数据服务器：连接被拒绝", 10000, emptyLine());
        open("/settings");
        const reached = findChild(page, "dataServerTile");
        tryVerify(() => !reached.model.busy);
        findChild(reached, "dataServerField").text = TestHooks.startDataServer();
        mouseClick(findChild(reached, "dataServerSave"));
        tryVerify(() => findChild(reached, "dataServerSync").text === "已同步 0 场比赛", 10000,
                  findChild(reached, "dataServerSync").text);
        showTile(reached);
        shot("settings-data-server-synchronised");
        for (const path of ["/tools_JcZq_code_select", "/tools_dc_code_select", "/tools_sfc_code_select"]) {
            open(path);
            tryVerify(() => emptyLine() === "暂无比赛数据：数据服务器上暂无在售的比赛", 10000, path + ": " + emptyLine());
        }
        open("/settings");
        const cleared = findChild(page, "dataServerTile");
        tryVerify(() => !cleared.model.busy);
        findChild(cleared, "dataServerField").text = "";
        mouseClick(findChild(cleared, "dataServerSave"));
        tryVerify(() => !cleared.model.busy && cleared.model.url === "");
        compare(findChild(cleared, "dataServerSync").visible, false);
    }

    // Scrolls the settings page until the tile is in view.
    function showTile(tile) {
        let flick = tile.parent;
        while (flick && flick.contentY === undefined)
            flick = flick.parent;
        flick.contentY = Math.max(0, tile.mapToItem(flick.contentItem, 0, 0).y - 100);
    }

    // The football page's line for a page without matches, "" while none is shown.
    function emptyLine() {
        const shown = all(page, "emptyText").concat(all(page, "noDataText")).filter(l => l.visible);
        return shown.length > 0 ? shown[0].text : "";
    }

    readonly property var plhTree: ({
            "m": "",
            "p": [{ "m": "", "p": [{ "m": "plh", "p": { "v": { "n": 0, "x": 30 } }, "i": { "t": "赔率和" } }],
                    "i": { "t": "" } }],
            "i": { "t": "" }
        })

    function run() {
        tryVerify(() => named(page, "runButton").visible);
        mouseClick(named(page, "runButton"));
        tryVerify(() => !model.running, 60000);
    }

    function test_poolPanelWithoutMatches() {
        openFilter("IdZc14");
        const pool = panel.selection;
        tryVerify(() => pool.zc14Model !== null && !pool.zc14Model.busy, 10000);
        tryVerify(() => findChild(panel, "noDataText").visible, 10000, "the data-server line");
        compare(findChild(panel, "noDataText").text, noData);
        verify(findChild(panel, "noMatchesText").visible);
        compare(findChild(panel, "noMatchesText").text, "本期暂无对阵与赔率数据");
        compare(findChild(panel, "code310_1").label, "第1场");
        compare(findChild(panel, "code310_14").label, "第14场");
        const box = findChild(panel, "oddsBox");
        compare(box.displayText, "无赔率");
        compare(box.currentIndex, -1, "no source is marked while none has odds");
        shot("offline-pool-no-odds");

        // "自定义" without odds of the user's own: the odds entry opens.
        mouseClick(laidOut(box));
        clickPopupText("自定义");
        let entry = null;
        tryVerify(() => (entry = inOverlay(i => i.objectName === "textField" && i.visible)) !== null, 5000,
                  "the odds entry");
        shot("offline-pool-custom-entry");
        keyClick(Qt.Key_Escape);
        tryVerify(() => inOverlay(i => i.objectName === "textField" && i.visible) === null, 5000,
                  "the entry closes");
        compare(box.displayText, "无赔率");
        compare(box.currentIndex, -1);

        // Every row picked; an odds condition without odds is refused.
        mouseClick(laidOut(findChild(panel, "selectAllAction")));
        tryVerify(() => model.co === Array(14).fill("310").join(","));
        model.loadTree(plhTree);
        app.snackBar.dismiss();
        run();
        waitSnack("请先选择期号或自定义赔率");

        // The user's own odds without an issue: kept by the page and sent.
        mouseClick(laidOut(findChild(panel, "oddsAction")));
        let item = null;
        tryVerify(() => (item = inOverlay(i => i.objectName === "oddsEdit")) !== null, 5000, "oddsEdit");
        mouseClick(laidOut(item));
        let field = null;
        tryVerify(() => (field = inOverlay(i => i.objectName === "textField" && i.visible)) !== null, 5000,
                  "the text dialog");
        field.text = Array(14).fill("1.90 3.30 4.10").join("\n");
        clickPopupButton("okButton");
        tryVerify(() => inOverlay(i => i.objectName === "okButton") === null, 5000, "the dialog closes");
        tryVerify(() => pool.oddsKnown, 5000, "the user's odds in force");
        compare(pool.oddsIndex, 2);
        compare(box.displayText, "自定义");
        tryVerify(() => model.od.indexOf("1.90") === 0, 5000, "the user's odds handed over");

        // Sums of at most 30: all wins 26.6, one draw 28.0, two draws 29.4, one loss 28.8.
        run();
        compare(model.resultCount, 1 + 14 + 91 + 14);
    }

    Component {
        id: hotTile
        HotCodeTile {}
    }
    Component {
        id: lastTile
        LastCodeTile {}
    }

    function test_footballCardsSayNone() {
        for (const game of [Games.IdJcZq, Games.IdZc14]) {
            const t = createTemporaryObject(hotTile, app, { game: game, width: 400 });
            verify(findChild(t, "noStats").visible, "暂无 " + game);
            compare(findChild(t, "noStats").text, "暂无");
            verify(!findChild(t, "segments").visible);
            verify(!findChild(t, "helpLine").visible);
        }
        const counted = createTemporaryObject(hotTile, app, { game: Games.IdSsq, width: 400 });
        verify(!findChild(counted, "noStats").visible);
        const last = createTemporaryObject(lastTile, app, { game: Games.IdZc14, width: 400 });
        tryVerify(() => findChild(last, "noDraw").visible, 10000, "no draw");
        verify(!findChild(last, "earlierButton").enabled);
        verify(!findChild(last, "laterButton").enabled);
    }
}
