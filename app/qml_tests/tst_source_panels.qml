import QtQuick
import QtQuick.Controls
import QtTest
import Kelto.App
import Kelto.Testing

// Step 1 of the filter page in the real window on the real server over data/draws: the pads
// of 大乐透, 排列3, 七星彩, 双色球 and 快乐8 as the run's ticket `co`, the header actions (random,
// select all, edit), a run over the 排列3 select-all ticket, the pick shared with the
// selection pages across a change of game, the keno random action into the basket, and
// screenshots of the 大乐透 panel (wide) and the keno panel (narrow).
TestKit {
    id: test

    name: "SourcePanels"
    width: 1440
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
    readonly property string snack: snackText()

    function snackText() {
        return app.snackBar.visible && app.snackBar.contentItem.item ? app.snackBar.contentItem.item.text : "";
    }

    function plain(text) {
        return text.replace(/<[^>]*>/g, "");
    }

    function resize(w, h) {
        const window = app.Window.window;
        window.width = w;
        window.height = h;
        app.width = w;
        app.height = h;
        tryCompare(window, "width", w);
        tryCompare(window, "height", h);
        laidOut(app);
    }

    // The filter page of `lt` (an ID name) with its panel ready, on an empty basket.
    function open(lt) {
        Router.push("/filter", {
            "lt": lt,
            "i": 0,
            "c": ""
        });
        tryCompare(app.stack, "busy", false);
        compare(page.routePath, "/filter");
        tryVerify(() => model && model.ready && model.groupEntries.length > 0, 10000);
        tryVerify(() => panel && panel.selection && panel.selection.ready, 10000);
        emptyBasket(page.bucket);
    }

    function close() {
        Router.pop();
        tryCompare(app.stack, "depth", 1);
        tryCompare(app.stack, "busy", false);
    }

    function clearPicks() {
        for (const key of ["s_2", "s_3", "s_22", "f_ID.IdP3", "code.random.22"])
            TestHooks.clearKey(key);
        tryVerify(() => !TestHooks.busy);
        for (const key of ["s_1", "s_4", "s_5", "s_10"])
            TestHooks.clearLocal(key);
    }

    function init() {
        app.snackBar.dismiss();
        clearPicks();
        idle();
        Router.go("/");
        tryCompare(app.stack, "depth", 1);
    }

    function cleanup() {
        for (const d of ["randomPanel", "okButton"]) {
            const open = inOverlay(i => i.objectName === d);
            if (open)
                keyClick(Qt.Key_Escape);
        }
        if (app.stack.depth > 1)
            close();
        resize(test.width, test.height);
    }

    function action(name) {
        const a = findChild(panel, name);
        verify(a && a.visible, name);
        return a;
    }

    function countText() {
        for (const name of ["countTip", "countText", "kl8CountTip", "qxcCount"]) {
            const label = findChild(panel, name);
            if (label && label.visible)
                return plain(label.text);
        }
        return "";
    }

    function basketCount() {
        const row = findChild(page.bucket, "basket0");
        const label = row ? findChild(row, "count") : null;
        return label ? label.text : "";
    }

    function pick(zone, numbers) {
        for (const n of numbers) {
            const pad = findChild(panel, zone);
            mouseClick(findChild(pad, "ball" + (n - 1)));
        }
    }

    function textDialog() {
        let field = null;
        tryVerify(() => (field = inOverlay(i => i instanceof TextField && i.visible)) !== null, 5000, "the text dialog");
        return field;
    }

    // Every number game's panel: its pad on an empty pick, then the ticket after a random pick.
    function test_eachGamesPanel_data() {
        return [
            { tag: "福彩3D", lt: "Id3d", game: Games.Id3d, empty: "至少选择 3 个号码" },
            { tag: "双色球", lt: "IdSsq", game: Games.IdSsq, empty: "至少选择 6 个红球号码，1 个蓝球号码" },
            { tag: "大乐透", lt: "IdDlt", game: Games.IdDlt, empty: "至少选择 5 个前区号码，2 个后区号码" },
            { tag: "排列3", lt: "IdP3", game: Games.IdP3, empty: "至少选择 3 个号码" },
            { tag: "排列5", lt: "IdP5", game: Games.IdP5, empty: "至少选择 5 个号码" },
            { tag: "七乐彩", lt: "IdQlc", game: Games.IdQlc, empty: "至少选择 7 个号码." },
            { tag: "七星彩", lt: "IdQxc", game: Games.IdQxc, empty: "至少选择 7 个号码" },
            { tag: "15选5", lt: "Id15x5", game: Games.Id15x5, empty: "至少选择 5 个号码." }
        ];
    }
    function test_eachGamesPanel(data) {
        open(data.lt);
        compare(panel.selection.game, data.game);
        compare(countText(), data.empty);
        compare(model.co, "");
        mouseClick(action("randomAction"));
        verify(model.co !== "", "a random pick is a ticket");
        compare(model.co, panel.selection.code);
    }

    // A pick that makes no ticket is no ticket of the page: with an empty basket the run is
    // refused with the pad's own words and sends nothing.
    function test_incompletePickRunsNothing_data() {
        return [
            { tag: "双色球", lt: "IdSsq", clear: s => s.cleanBlue(), hint: "至少选择 6 个红球号码，1 个蓝球号码" },
            { tag: "七乐彩", lt: "IdQlc", clear: s => s.cleanRed(), hint: "至少选择 7 个号码" },
            { tag: "七星彩", lt: "IdQxc", clear: s => s.cleanRow(3), hint: "至少选择 7 个号码" },
            { tag: "福彩3D", lt: "Id3d", clear: s => s.cleanRow(0), hint: "至少选择 3 个号码" },
            { tag: "快乐8", lt: "IdKl8", clear: s => s.cleanRed(), hint: "至少选5个号码" }
        ];
    }
    function test_incompletePickRunsNothing(data) {
        open(data.lt);
        const selection = panel.selection;
        if (data.lt === "IdKl8") {
            selection.changeBuyType(5);
            selection.changeRandomRed(5);
        }
        else
            mouseClick(action("randomAction"));
        verify(model.co !== "", "a random pick is a ticket");
        compare(model.sourceHint, "");
        data.clear(selection);
        compare(model.co, "", "the page's ticket is the pick it shows");
        compare(plain(countText()).replace(/\.$/, ""), data.hint);
        compare(model.sourceHint, data.hint);
        model.run();
        verify(!model.running, "nothing is sent");
        tryCompare(test, "snack", data.hint);
        compare(model.resultCount, -1);
        if (data.lt === "IdSsq")
            shot("source-ssq-incomplete-run");
    }

    function test_dltCountLineAndHandOver() {
        open("IdDlt");
        compare(findChild(panel, "sourceTitle").title, "选复式");
        pick("frontZone", [1, 5, 9, 12, 20]);
        pick("backZone", [3]);
        compare(countText(), "至少选择 5 个前区号码，2 个后区号码");
        compare(model.co, "");
        pick("backZone", [7]);
        compare(model.co, "01 05 09 12 20+03 07");
        compare(countText(), "已选 1 注，2 元");
        mouseClick(action("selectAllAction"));
        compare(countText(), "已选 21425712 注，42851424 元");

        // The header stays at the top while the step scrolls under it; a tap on the wide
        // layout does not scroll.
        resize(1000, 500);
        const scroller = step1.scroller;
        verify(scroller, "the step's scrolling area");
        scroller.contentY = 150;
        tryVerify(() => Math.abs(panel.header.mapToItem(scroller, 0, 0).y) < 1, 5000, "pinned");
        verify(panel.header.y > 100, "moved down with the scroll");
        mouseClick(findChild(panel, "sourceTitle"), 20, 10);
        compare(scroller.contentY, 150);
        scroller.contentY = 0;
        resize(test.width, test.height);
        shots("source-dlt-wide");

        // A text the server cannot read keeps the pick and shows the server's message.
        const before = panel.selection.code;
        mouseClick(action("editAction"));
        const field = textDialog();
        compare(field.text, before);
        field.text = "01 02 03 04 36+01 02";
        keyClick(Qt.Key_Return);
        tryVerify(() => snack.indexOf("无效") === 0, 5000, "the server's message");
        compare(panel.selection.code, before);
    }

    function test_p3SelectAllToggles() {
        open("IdP3");
        panel.selection.onFun(0, "全");
        panel.selection.onFun(1, "全");
        panel.selection.onFun(2, "全");
        panel.selection.addCurrent();
        panel.selection.cleanSelect();
        compare(model.co, "");
        mouseClick(action("selectAllAction"));
        compare(panel.selection.count, 1000);
        compare(model.co, "0123456789,0123456789,0123456789");
        mouseClick(action("selectAllAction"));
        compare(panel.selection.count, 0);
        compare(model.co, "");
        compare(panel.selection.length(), 1, "the selection page's ticket list stays");

        mouseClick(action("randomAction"));
        verify(panel.selection.count > 0);
        compare(model.co, panel.selection.code);
    }

    function test_qxcEditRoundTrip() {
        open("IdQxc");
        mouseClick(action("editAction"));
        let field = textDialog();
        field.text = "12 3 4 5 6 7+0 14";
        keyClick(Qt.Key_Return);
        tryCompare(model, "co", "12 3 4 5 6 7+0 14");
        compare(panel.selection.count, 4);
        shots("source-qxc-wide");
        // Unchanged, then cancelled: the same text.
        mouseClick(action("editAction"));
        field = textDialog();
        compare(field.text, "12 3 4 5 6 7+0 14");
        keyClick(Qt.Key_Return);
        tryVerify(() => inOverlay(i => i instanceof TextField && i.visible) === null);
        compare(model.co, "12 3 4 5 6 7+0 14");
        mouseClick(action("editAction"));
        field = textDialog();
        field.text = "1 2 3 4 5 6+7";
        keyClick(Qt.Key_Escape);
        tryVerify(() => inOverlay(i => i instanceof TextField && i.visible) === null);
        compare(model.co, "12 3 4 5 6 7+0 14");
    }

    function test_runOverTheSelectAllTicket() {
        open("IdP3");
        mouseClick(action("selectAllAction"));
        compare(model.co, "0123456789,0123456789,0123456789");
        const body = JSON.parse(model.filterParams());
        compare(body.p.co, "0123456789,0123456789,0123456789");
        compare(body.p.fi.f ?? "", "", "no step of the fresh basket");

        // A group keeping the codes whose sum is 10 to 17.
        model.loadTree({
            "m": "",
            "p": [{
                    "m": "",
                    "p": [{
                            "m": "hz",
                            "p": {
                                "v": [10, 11, 12, 13, 14, 15, 16, 17]
                            },
                            "i": {
                                "t": "号码和值"
                            }
                        }],
                    "i": {
                        "t": ""
                    }
                }],
            "i": {
                "t": ""
            }
        });
        tryVerify(() => named(page, "runButton").visible);
        mouseClick(named(page, "runButton"));
        tryVerify(() => !model.running && model.resultCount === 560, 15000);
        tryVerify(() => basketCount() === "560 行「56.00%」", 10000, "560 行「56.00%」");
    }

    function test_pickSharedAcrossGames() {
        open("IdSsq");
        pick("frontZone", [2, 4, 6, 8, 10, 12]);
        pick("backZone", [16]);
        compare(model.co, "02 04 06 08 10 12+16");
        const first = panel;
        model.setLt(Games.IdDlt);
        tryVerify(() => panel && panel !== first && panel.selection.ready, 10000);
        compare(panel.selection.game, Games.IdDlt);
        TestHooks.readKey("s_2");
        tryVerify(() => !TestHooks.busy);
        verify(TestHooks.keyText().indexOf("true") >= 0, "the 双色球 pick is stored");
        model.setLt(Games.IdSsq);
        tryVerify(() => panel && panel.selection.game === Games.IdSsq && panel.selection.ready, 10000);
        compare(panel.selection.code, "02 04 06 08 10 12+16");
        close();
        Router.push("/tools_ssq_code_select");
        tryCompare(app.stack, "busy", false);
        tryVerify(() => page.model && page.model.ready, 10000);
        compare(page.model.code, "02 04 06 08 10 12+16");
    }

    // Another keno play while the basket holds tickets starts an empty basket step once the
    // user agrees: a run never filters the tickets of the old play.
    function test_kl8PlaySwitchWithTicketsInTheBasket() {
        open("IdKl8");
        const kl8 = panel.selection;
        kl8.changeBuyType(5);
        kl8.cleanSelect();
        pick("redPad", [3, 11, 27, 40, 56, 70]);
        compare(model.co, "5|03 11 27 40 56 70");
        model.run();
        tryVerify(() => basketCount().indexOf("6 行") === 0, 15000, "six 选5 tickets, not " + basketCount());

        const pad = findChild(panel, "pad");
        const question = () => inOverlay(i => typeof i.text === "string" && i.text.startsWith("切换玩法"));
        pad.choosePlay(6);
        let label = null;
        tryVerify(() => (label = question()) !== null, 5000, "the question");
        compare(label.text, "切换玩法将清空号码篮中的 6 行号码（可撤销），是否继续？");
        shot("source-kl8-play-switch");
        let cancel = null;
        tryVerify(() => (cancel = inOverlay(i => i.text === "取消" && typeof i.clicked === "function")) !== null);
        cancel.clicked();
        tryVerify(() => question() === null);
        compare(kl8.pick, 5, "refused: the play stays");
        compare(page.bucket.model.currentCount, 6);

        pad.choosePlay(6);
        tryVerify(() => question() !== null, 5000, "the question again");
        keyClick(Qt.Key_Return);
        tryVerify(() => question() === null);
        tryCompare(kl8, "pick", 6);
        tryVerify(() => page.bucket.model.currentCount === 0, 10000, "an empty step");
        compare(model.co, "6|03 11 27 40 56 70");
        model.run();
        tryVerify(() => !model.running && basketCount().indexOf("1 行") === 0, 15000, "the one 选6 ticket, not " + basketCount());
    }

    function test_kl8CountLineAndRandom() {
        resize(700, 600);
        open("IdKl8");
        verify(!page.wide);
        const kl8 = panel.selection;
        kl8.changeBuyType(5);
        pick("redPad", [3, 11, 27, 40]);
        compare(countText(), "至少选5个号码");
        compare(model.co, "");
        pick("redPad", [56]);
        compare(countText(), "已选 5 个号码 1 注");
        compare(model.co, "5|03 11 27 40 56");
        // Narrow: a tap on the header scrolls step 1's top into view.
        const flick = step1.scroller;
        flick.contentY = 120;
        mouseClick(findChild(panel, "sourceTitle"), 20, 10);
        compare(flick.contentY, panel.mapToItem(flick.contentItem, 0, 0).y);
        flick.contentY = 0;
        shots("source-kl8-narrow");

        kl8.changeBuyType(10);
        kl8.cleanSelect();
        mouseClick(action("selectAllAction"));
        compare(countText(), "已选 80 个号码 1646492110120 注");
        mouseClick(action("selectAllAction"));
        compare(kl8.selectNum, 0);

        // Cancelled: nothing sent, nothing changed.
        TestHooks.resetRequests();
        mouseClick(action("randomAction"));
        tryVerify(() => inOverlay(i => i.objectName === "randomPanel" && i.item) !== null, 5000);
        verify(inOverlay(i => i.objectName === "withinSwitch" && i.visible) === null, "not offered without picks");
        keyClick(Qt.Key_Escape);
        tryVerify(() => inOverlay(i => i.objectName === "randomPanel") === null);
        compare(kl8.selectNum, 0);

        // Five tickets without options: five numbers on the pad.
        mouseClick(action("randomAction"));
        let field = null;
        tryVerify(() => (field = inOverlay(i => i.objectName === "randomCount" && i.activeFocus)) !== null, 5000);
        field.text = "5";
        keyClick(Qt.Key_Return);
        tryVerify(() => inOverlay(i => i.objectName === "randomPanel") === null);
        tryCompare(kl8, "selectNum", 5);
        compare(TestHooks.targets("/v1/tools/filter/22/random").length, 0);

        // One ticket: into the basket, which the server makes (none is selected).
        compare(page.bucket.model.count, 0);
        mouseClick(action("randomAction"));
        tryVerify(() => (field = inOverlay(i => i.objectName === "randomCount" && i.activeFocus)) !== null, 5000);
        compare(field.text, "5");
        mouseClick(inOverlay(i => i.objectName === "bankerSwitch"));
        verify(inOverlay(i => i.objectName === "bankerField" && i.visible), "the banker field");
        shot("source-kl8-random");
        mouseClick(inOverlay(i => i.objectName === "bankerSwitch"));
        field.forceActiveFocus();
        field.text = "1";
        keyClick(Qt.Key_Return);
        tryVerify(() => page.bucket.model.count === 1, 10000, "a new basket");
        tryVerify(() => basketCount().indexOf("1 行") === 0, 10000, "a step of one ticket");
        compare(TestHooks.targets("/v1/tools/filter/22/random").length, 1);
        compare(kl8.selectNum, 5, "the pad stays");
    }
}
