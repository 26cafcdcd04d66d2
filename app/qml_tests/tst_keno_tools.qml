import QtQuick
import QtQuick.Controls
import QtTest
import Kelto.App
import Kelto.Testing

// The keno tools on the real server over the 快乐8 history: the follow-up with its orders and
// details sheet, the pair counts with their dialog, the wheel into the code basket with its
// kept picks, the filter's notice of it and its basket's refusal of a bad paste, the compound-filter layout, and a stopped
// server on all four; screenshots of the follow-up with its sheet open and of the wheel after a
// reduction.
TestKit {
    id: test

    name: "KenoTools"
    width: 1200
    height: 900

    AppRoot {
        id: app
        anchors.fill: parent
    }

    property Item page: app.stack.currentItem
    readonly property string snackText: app.snackBar.visible && app.snackBar.contentItem.item ? app.snackBar.contentItem.item.text : ""

    function init() {
        app.snackBar.dismiss();
        TestHooks.resetSettings();
        idle();
        Router.go("/");
        tryCompare(app.stack, "depth", 1);
        TestHooks.resetRequests();
    }

    function cleanupTestCase() {
        TestHooks.resetSettings();
        idle();
    }

    function open(path, argument) {
        Router.push(path, argument);
        tryCompare(app.stack, "busy", false);
        compare(page.routePath, path);
        tryVerify(() => page._laidOut);
        return page;
    }

    function ball(p, number) {
        const b = named(named(p, "pad"), "ball" + (number - 1));
        return b;
    }

    function pickAll(p, numbers) {
        for (const n of numbers) {
            const b = ball(p, n);
            laidOut(b);
            mouseClick(b);
        }
    }

    // Runs the range query of the latest `limit` draws from the page's query panel.
    function queryLatest(p, limit) {
        const panel = named(p, "queryPanel");
        tryVerify(() => panel.ready);
        panel.tabs.currentIndex = 0;
        panel.q.limit = limit;
        panel.limitField.text = String(limit);
        const button = laidOut(panel.queryButton);
        mouseClick(button);
    }

    // The first rows in the shown order, "number:count".
    function tileTexts(p, count) {
        return p.model.rows.slice(0, count).map(r => r.c + ":" + r.n);
    }

    // The tile of a number, once the tiles are laid out.
    function tile(p, c) {
        const tiles = laidOut(named(p, "tiles"));
        const found = all(tiles, "tile").filter(t => t.modelData.c === c);
        compare(found.length, 1, c);
        return laidOut(found[0]);
    }

    function test_followUp() {
        const p = open("/tools_Follow");
        verify(named(p, "emptyText").visible);
        compare(named(p, "countText").text, "至少选 1 个号码");
        queryLatest(p, 300);
        tryCompare(test, "snackText", "至少选一个号码进行分析");
        compare(TestHooks.targets("/v1/tools/code/follow/kl8").length, 0);

        app.snackBar.dismiss();
        pickAll(p, [1]);
        compare(named(p, "countText").text, "已选 1 个号码");
        verify(named(p, "followOption").checked);
        queryLatest(p, 300);
        tryVerify(() => p.model.rows.length === 80, 15000, "80 tiles");
        verify(!named(p, "queryBusy").visible);
        compare(TestHooks.targets("/v1/tools/code/follow/kl8"), ["/v1/tools/code/follow/kl8?by=0&limit=300&offset=0&id=22"]);
        compare(all(named(p, "tiles"), "tile").length, 80);
        compare(tileTexts(p, 2), ["57:27", "12:26"]);
        compare(p.model.rows[0].value, 1);

        mouseClick(tile(p, "57"));
        const sheet = p.sheet;
        tryCompare(sheet, "opened", true);
        compare(named(sheet.contentItem, "sheetTitle").text, "57 跟随 01 出现 27 次");
        tryVerify(() => sheet.list.count === 27);
        // The count comes with the model; the view makes the row at its next layout pass.
        let entry = null;
        tryVerify(() => (entry = sheet.list.itemAtIndex(0)) !== null, 5000, "the first follow row is made");
        const first = findChild(entry, "firstDraw").spans.filter(s => s.hit).map(s => s.text);
        const next = findChild(entry, "nextDraw").spans.filter(s => s.hit).map(s => s.text);
        compare(first, ["01"]);
        compare(next, ["57"]);
        shots("keno-follow-sheet");
        keyClick(Qt.Key_Escape);
        tryCompare(sheet, "visible", false);

        const sort = named(p, "sortButton");
        mouseClick(sort);
        compare(p.model.sortIndex, 1);
        const up = p.model.rows.map(r => r.n);
        verify(up[0] <= up[1] && up[78] <= up[79], "count ascending");
        mouseClick(sort);
        compare(p.model.rows.map(r => r.c).join(" "), Array.from({ length: 80 }, (_, i) => (i < 9 ? "0" : "") + (i + 1)).join(" "));
        mouseClick(sort);
        compare(p.model.rows[0].c + ":" + p.model.rows[0].n, "57:27");
    }

    function test_padKeepsTwentyAndClears() {
        const p = open("/tools_Follow");
        pickAll(p, Array.from({ length: 21 }, (_, i) => i + 1));
        compare(named(p, "countText").text, "已选 20 个号码");
        compare(p.pad.numbers[0], 2);
        verify(!ball(p, 1).selected);
        verify(ball(p, 21).selected);
        mouseClick(named(p, "clearPad"));
        compare(named(p, "countText").text, "至少选 1 个号码");
        compare(p.pad.numbers.length, 0);
    }

    function test_pairCounts() {
        const p = open("/tools_HmSkKl8");
        queryLatest(p, 30);
        tryVerify(() => p.model.rows.length === 80, 15000, "80 tiles");
        compare(tileTexts(p, 1), ["51:15"]);
        const rows = p.model.rows;
        compare(rows[78].n, 3);
        compare([rows[78].c, rows[79].c].sort(), ["57", "68"]);

        pickAll(p, [7]);
        compare(named(p, "countText").text, "已选 1 个号码");
        queryLatest(p, 100);
        tryVerify(() => p.model.rows.length === 79, 15000, "79 tiles");
        compare(tileTexts(p, 2), ["78:13", "18:12"]);
        compare(p.model.rows.filter(r => r.c === "01")[0].n, 6);
        verify(p.model.rows.every(r => r.c !== "07"));

        mouseClick(tile(p, "78"));
        const dialog = p.dialog;
        tryCompare(dialog, "opened", true);
        compare(dialog.title, "78 VS 07");
        compare(dialog.draws.length, 13);
        compare(dialog.terms, ["07", "78"]);
        keyClick(Qt.Key_Escape);
        tryCompare(dialog, "visible", false);
    }

    function test_wheel() {
        TestHooks.clearKey("kl8_n_c_4");
        idle();
        let p = open("/tools_ToolsKl8ShrinkCode");
        compare(p.pad.pick, 6);
        verify(named(p, "randomMethod").checked);
        p.pad.changeBuyType(5);
        pickAll(p, [1, 2, 3]);
        const hint = named(p, "fewHint");
        verify(hint.visible);
        compare(hint.text, "💡 至少选择 5 个号码");
        verify(!named(p, "shrinkButton").visible);

        pickAll(p, [4, 5, 6, 7, 8]);
        compare(p.model.options, ["中5保4", "中5保3", "中5保2", "中5保1"]);
        compare(named(p, "options").currentText, "中5保4");

        mouseClick(named(p, "tableMethod"));
        compare(p.model.random, false);
        verify(named(p, "unsupported").visible);
        verify(!named(p, "shrinkButton").visible);
        mouseClick(named(p, "randomMethod"));

        const bucket = p.bucket.model;
        const before = bucket.key;
        const button = laidOut(named(p, "shrinkButton"));
        mouseClick(button);
        verify(!button.enabled, "one press, one request");
        compare(TestHooks.targets("/v1/tools/code/shrink").length, 1);
        tryVerify(() => !p.model.busy, 30000, "the reduction ends");
        verify(!named(p, "shrinkBusy").visible);
        tryVerify(() => bucket.hasCurrent && bucket.key !== before, 10000, "the basket shows the new step");
        verify(bucket.currentCount > 0 && bucket.currentCount <= 56, "at most C(8, 5) tickets");
        mouseMove(app, app.width - 2, app.height - 2);
        shots("keno-wheel-reduced");

        // The picks come back on the next visit.
        Router.pop();
        tryCompare(app.stack, "depth", 1);
        let kept = "";
        tryVerify(() => {
            TestHooks.readKey("kl8_n_c_4");
            idle();
            kept = TestHooks.keyText();
            return kept.indexOf("true") >= 0;
        }, 10000, "the picks are stored");
        p = open("/tools_ToolsKl8ShrinkCode");
        tryCompare(p.pad, "redBuy", 8, 10000);
        verify(ball(p, 1) !== null);
    }

    function openFilter() {
        const p = open("/filter", {
            "lt": "IdKl8",
            "i": 0,
            "c": ""
        });
        tryVerify(() => p.filterModel.ready && p.bucket.model.listed, 10000, "the filter's baskets");
        return p;
    }

    // The wheel writes into the basket the filter shows; when the filter comes back it says so,
    // and "恢复" makes the filter's old step the basket's current one again.
    function test_wheelChangeOfTheFiltersBasketIsAnnounced() {
        TestHooks.clearKey("kl8_n_c_4");
        idle();
        let p = openFilter();
        let bucket = p.bucket.model;
        // The basket already shows a step of these two lines (the bad-paste test ends with
        // them), so the paste's own step is the one after it.
        tryVerify(() => !bucket.busy, 10000, "the basket read");
        const before = bucket.key;
        p.filterModel.controller.pasteCode("5|01 02 03 04 05\n5|11 12 13 14 15\n");
        tryVerify(() => bucket.hasCurrent && bucket.key !== before && bucket.currentCount === 2 && !bucket.busy,
                  10000, "the pasted step");
        const basket = bucket.selectedKey;
        const step = bucket.key;
        verify(!named(p, "basketNotice").visible, "nothing changed elsewhere yet");

        Router.go("/");
        tryCompare(app.stack, "depth", 1);
        p = open("/tools_ToolsKl8ShrinkCode");
        p.pad.changeBuyType(5);
        pickAll(p, [1, 2, 3, 4, 5, 6, 7, 8]);
        tryVerify(() => p.bucket.model.selectedKey === basket, 10000, "the wheel shows the filter's basket");
        mouseClick(laidOut(named(p, "shrinkButton")));
        tryVerify(() => !p.model.busy && p.bucket.model.key !== step, 30000, "the reduction is the basket's step");

        Router.go("/");
        tryCompare(app.stack, "depth", 1);
        p = openFilter();
        bucket = p.bucket.model;
        compare(bucket.selectedKey, basket);
        verify(bucket.key !== step, "the wheel's step");
        const notice = named(p, "basketNotice");
        tryVerify(() => notice.visible, 10000, "the change is announced");
        compare(named(notice, "noticeText").text, "号码篮已在中N保C中更改");
        mouseMove(app, app.width - 2, app.height - 2);
        shots("filter-kl8-basket-changed");
        // The step the page showed as it left, as the page kept it: the pasted one.
        compare(notice._previous, basket + " " + step + " 2");
        mouseClick(laidOut(named(notice, "restoreButton")));
        tryVerify(() => bucket.key === step && bucket.currentCount === 2, 10000, "the old step is back");
        compare(bucket.selectedKey, basket);
        verify(!notice.visible, "the notice goes with the old step back");
    }

    // A paste into the wheel's basket that adds nothing says why and leaves the basket as it
    // was; a good paste after it is taken.
    function test_wheelBasketRefusesABadPaste_data() {
        return [
            { tag: "a two-zone ticket", text: "01 02 03 04 05 06+07\n",
              message: "第1行: 无效快乐8号码: 01 02 03 04 05 06+07" },
            { tag: "a two-zone ticket after a good one", text: "01 02 03 04 05\n01 02 03 04 05 06+07\n",
              message: "第2行: 无效快乐8号码: 01 02 03 04 05 06+07" },
            { tag: "no ticket in the lines", text: "\n  \n// 注释\n", message: "无有效快乐8号码" }
        ];
    }

    function test_wheelBasketRefusesABadPaste(data) {
        const p = open("/tools_ToolsKl8ShrinkCode");
        const bucket = p.bucket.model;
        tryVerify(() => !bucket.busy);
        const count = bucket.count;
        const key = bucket.key;
        Platform.setClipboardText(data.text);
        mouseClick(laidOut(named(p.bucket, "paste")));
        tryCompare(test, "snackText", data.message, 10000);
        tryVerify(() => !bucket.busy);
        compare(bucket.count, count, "no basket added");
        compare(bucket.key, key, "no step added");

        app.snackBar.dismiss();
        Platform.setClipboardText("5|01 02 03 04 05\n5|11 12 13 14 15\n");
        mouseClick(laidOut(named(p.bucket, "paste")));
        tryVerify(() => bucket.hasCurrent && bucket.currentCount === 2, 10000, "the good paste is a step");
    }

    function test_compoundFilterLayout() {
        const p = open("/tools_ToolsKl8FilterFsCode");
        compare(all(p, "section").map(s => s.title), ["请选择复式号码", "参数设置", "过滤结果", "历史模拟", "历史命中"]);
        compare(all(p, "category").length, 6);
        compare(all(p, "categoryHelp").length, 6);
        verify(!named(p, "computeButton").enabled);
        tryVerify(() => !named(p, "padBusy").visible, 10000);
        queryLatest(p, 30);
        tryCompare(test, "snackText", "🚧 暂不支持");
        for (const path of ["/v1/tools/code/follow/kl8", "/v1/tools/code/hmsk/kl8", "/v1/tools/code/shrink"])
            compare(TestHooks.targets(path).length, 0);
    }

    function test_stoppedServer() {
        let p = open("/tools_Follow");
        pickAll(p, [1]);
        whileServerStopped(() => {
            queryLatest(p, 30);
            tryVerify(() => !p.model.busy, 20000, "the spinner stops");
            verify(!named(p, "queryBusy").visible);
            tryCompare(test, "snackText", "数据获取失败,\n请稍后再重试!");

            app.snackBar.dismiss();
            Router.go("/");
            tryCompare(app.stack, "depth", 1);
            p = open("/tools_HmSkKl8");
            queryLatest(p, 30);
            tryVerify(() => !p.model.busy, 20000, "the spinner stops");
            verify(!named(p, "queryBusy").visible);
            tryCompare(test, "snackText", "数据获取失败,\n请稍后再重试!");

            app.snackBar.dismiss();
            Router.go("/");
            tryCompare(app.stack, "depth", 1);
            p = open("/tools_ToolsKl8ShrinkCode");
            tryVerify(() => !named(p, "padBusy").visible, 20000, "the pad's spinner stops");
            p.pad.changeBuyType(3);
            pickAll(p, [1, 2, 3, 4]);
            mouseClick(laidOut(named(p, "shrinkButton")));
            tryVerify(() => !p.model.busy, 20000, "the spinner stops");
            verify(!named(p, "shrinkBusy").visible);
            verify(named(p, "shrinkButton").enabled);

            Router.go("/");
            tryCompare(app.stack, "depth", 1);
            p = open("/tools_ToolsKl8FilterFsCode");
            tryVerify(() => !named(p, "padBusy").visible, 20000, "the pad's spinner stops");
        });
    }
}
