import QtQuick
import QtQuick.Controls
import QtTest
import Kelto.App
import Kelto.Testing

// The football-pool condition editors in the real window on the real server: the match-order
// and odds-value editors with their quick picks and position mode, the peak-hit and
// same-right/same-wrong editors with "默认设置", the mode selector's two layouts, and runs of
// "峰值命中" and of an untouched "胜减平场数" and "标准差" over a basket file of three 14-match
// tickets.
TestKit {
    id: test

    name: "SfcEditors"
    width: 1000
    height: 800

    AppRoot {
        id: app
        width: test.width
        height: test.height
    }

    Component {
        id: contractComponent
        ParamsController {}
    }
    Component {
        id: dialogComponent
        FilterAdvDialog {}
    }
    Component {
        id: pxTypeComponent
        PxTypeWidget {
            width: 380
        }
    }
    Component {
        id: spyComponent
        SignalSpy {
            signalName: "changed"
        }
    }

    property Item page: app.stack.currentItem
    property FilterModel model: page && page.filterModel ? page.filterModel : null
    property var dialogs: []

    readonly property var titles14: {
        const t = [];
        for (let i = 1; i <= 14; ++i)
            t.push(String(i));
        return { "t": t };
    }

    function init() {
        app.snackBar.dismiss();
        Router.go("/");
        tryCompare(app.stack, "depth", 1);
    }

    // The pages above the start page.
    function pagesAbove() {
        const out = [];
        for (let i = 1; i < app.stack.depth; ++i)
            out.push(app.stack.get(i));
        return out;
    }

    function cleanup() {
        for (const d of dialogs)
            d.close();
        dialogs = [];
        const dialog = advDialog();
        if (dialog)
            dialog.close();
        tryVerify(() => advDialog() === null);
        const left = pagesAbove();
        if (app.stack.depth > 1) {
            Router.go("/");
            tryCompare(app.stack, "depth", 1);
        }
        tryCompare(app.stack, "busy", false);
        waitDeleted(left, "the popped pages");
        resize(test.width);
        Theme.changeDarkMode(false);
    }

    function resize(w) {
        const window = app.Window.window;
        window.width = w;
        tryCompare(window, "width", w);
    }

    // Scrolls the dialog's body so that `item` shows, then clicks it: a click beside the dialog
    // would close it.
    function tap(item) {
        for (let f = item.parent; f; f = f.parent) {
            if (f instanceof Flickable && f.contentHeight > f.height) {
                const p = item.mapToItem(f.contentItem, 0, 0);
                f.contentY = Math.max(0, Math.min(f.contentHeight - f.height, p.y - 20));
                break;
            }
        }
        laidOut(item);
        mouseClick(item);
        return item;
    }

    // An editor dialog of `widget` for a node of module `m` with stored `p` (null: new).
    function openEditor(widget, m, p, config) {
        const contract = createTemporaryObject(contractComponent, test);
        contract.game = Games.IdZc14;
        contract.config = config ?? titles14;
        contract.node = { "m": m, "p": p, "i": { "t": m } };
        const dialog = createTemporaryObject(dialogComponent, app, {
            widget: widget,
            contract: contract,
            title: m
        });
        dialogs.push(dialog);
        dialog.open();
        tryVerify(() => dialog.opened && dialog.config !== null && dialog.config.editor !== null);
        const results = [];
        contract.result.connect(p => results.push(p));
        const editor = dialog.config.editor;
        const spy = createTemporaryObject(spyComponent, test, { target: editor.controller });
        return { dialog: dialog, editor: editor, ctl: editor.controller, contract: contract, results: results, spy: spy };
    }

    // OK: the record handed over, as JSON text in its written key order.
    function ok(e) {
        mouseClick(named(e.dialog.footer, "okButton"));
        tryVerify(() => !e.dialog.visible);
        compare(e.results.length, 1);
        return e.results[0];
    }

    function pick(editor, label) {
        tap(named(editor, "pick_" + label));
    }

    function chosenChips(chips, count) {
        const out = [];
        for (let i = 1; i <= count; ++i) {
            if (named(chips, "chip_" + i).chosen)
                out.push(i);
        }
        return out;
    }

    function setRange(range, n, x) {
        range.minField.text = String(n);
        range.minField.textEdited();
        range.maxField.text = String(x);
        range.maxField.textEdited();
    }

    function test_pxTypeLayout_data() {
        return [
            { tag: "390 wide: side by side", width: 390, beside: true },
            { tag: "389 wide: stacked", width: 389, beside: false }
        ];
    }
    function test_pxTypeLayout(data) {
        resize(data.width);
        const item = createTemporaryObject(pxTypeComponent, app, { value: 2 });
        laidOut(item);
        const order = named(item, "pxType0"), odds = named(item, "pxType1");
        // The window system confirms sizes late: the layout follows the width it settles on.
        tryVerify(() => (order.y === odds.y) === data.beside && item.Window.window.width === data.width,
                  5000, "laid out for " + data.width);
        compare(order.text, "场序");
        verify(odds.checked && !order.checked, "a mode of 2 shows as odds order");
        let chosen = [];
        item.chosen.connect(v => chosen.push(v));
        mouseClick(odds);
        compare(chosen, []);
        mouseClick(order);
        compare(chosen, [0]);
    }

    function test_partialSortEditor() {
        let e = openEditor("JbPxWidget", "jbpx", null);
        verify(named(named(e.editor, "pxType"), "pxType1").checked, "a new condition is in odds order");
        compare(chosenChips(named(e.editor, "positions"), 14), [1, 2, 3]);
        for (const label of ["前3", "前5", "前7", "前9", "前11", "奇7", "偶7", "中4", "后3", "后5", "后7", "后9", "后11", "全", "清", "反"])
            named(named(e.editor, "quickPicks"), "pick_" + label);
        compare(ok(e), '{"v":[1,2,3],"d":false,"r":{"n":1,"x":3},"t":1}');

        e = openEditor("JbPxWidget", "jbpx", { "v": [2], "r": { "n": 1, "x": 2 } });
        const order = named(named(e.editor, "pxType"), "pxType0");
        verify(order.checked, "a stored record without t is in match order");
        tap(order);
        compare(e.spy.count, 0);
        pick(e.editor, "中4");
        compare(chosenChips(named(e.editor, "positions"), 14), [6, 7, 8, 9]);
        pick(e.editor, "反");
        compare(chosenChips(named(e.editor, "positions"), 14), [1, 2, 3, 4, 5, 10, 11, 12, 13, 14]);
        tap(named(named(e.editor, "pxType"), "pxType1"));
        compare(e.spy.count, 1);
        shots("editor-jbpx");
        compare(ok(e), '{"v":[1,2,3,4,5,10,11,12,13,14],"d":false,"r":{"n":1,"x":2},"t":1}');
    }

    function test_oddsSumEditor() {
        const e = openEditor("FzPlWidget", "plj.g", null);
        verify(named(named(e.editor, "pxType"), "pxType0").checked, "a new condition is in match order");
        const range = named(e.editor, "oddsRange");
        compare(range.minField.text, "1.0");
        compare(range.maxField.text, "6.0");
        pick(e.editor, "中4");
        setRange(range, "1.5", "8");
        compare(ok(e), '{"v":[6,7,8,9],"d":false,"r":{"n":1.5,"x":8.0},"t":0}');
    }

    function test_oddsValueEditor() {
        let e = openEditor("PlValueWidget", "pl.v", null);
        compare(chosenChips(named(e.editor, "matches"), 14), [1, 2, 3]);
        pick(e.editor, "后11");
        compare(e.ctl.value, [4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14]);
        compare(chosenChips(named(e.editor, "matches"), 14), [4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14]);
        pick(e.editor, "清");
        tap(named(named(e.editor, "matches"), "chip_9"));
        tap(named(named(e.editor, "matches"), "chip_3"));
        compare(e.ctl.value, [3, 9]);
        const count = e.spy.count;
        tap(named(named(e.editor, "pxType"), "pxType0"));
        compare(e.spy.count, count, "the mode shown sends no notice");
        shots("editor-pl-v");
        compare(ok(e), '{"c":[3,9],"d":false,"n":{"n":1,"x":3},"r":{"n":0.0,"x":3.0},"t":0}');

        e = openEditor("PlValueWidget", "pl.v", { "c": [20, 2], "t": 2 });
        compare(chosenChips(named(e.editor, "matches"), 14), [2]);
        verify(named(named(e.editor, "pxType"), "pxType1").checked, "a mode of 2 shows as odds order");
        tap(named(named(e.editor, "matches"), "chip_5"));
        compare(ok(e), '{"c":[2,5,20],"d":false,"n":{"n":1,"x":1},"r":{"n":0.0,"x":3.0},"t":2}');
    }

    function test_peakHitEditors() {
        let e = openEditor("FzMzWidget", "fzmz", null);
        compare(chosenChips(named(e.editor, "positions"), 14).length, 14);
        const range = named(e.editor, "hitRange");
        compare(range.minField.text, "0");
        compare(range.maxField.text, "14");
        tap(named(named(e.editor, "positions"), "chip_5"));
        compare(e.ctl.checks[4], false);
        compare(e.ctl.checks.filter(f => f).length, 13);
        shots("editor-fzmz");
        let out = JSON.parse(ok(e));
        compare(out.h, { "n": 0, "x": 14 });

        e = openEditor("FzMzWidget", "fzmz", { "c": [true, false, true, false, true, false, true, false, true], "h": { "n": 1, "x": 2 } });
        compare(chosenChips(named(e.editor, "positions"), 14).length, 14);
        out = JSON.parse(ok(e));
        compare(out.c.length, 14);
        compare(out.h, { "n": 1, "x": 2 });

        e = openEditor("FzMzDiffWidget", "fzmz.diff", { "c": [true], "h": { "n": 1, "x": 1 }, "fa": [{ "c": ["33333333333333"] }], "fb": [{ "c": ["11111111111111"] }] });
        compare(named(e.editor, "filesA").list.count, 1);
        compare(named(e.editor, "filesB").list.count, 1);
        tap(named(e.dialog.config, "defaultsButton"));
        tryCompare(named(e.editor, "filesA").list, "count", 0);
        compare(named(e.editor, "filesB").list.count, 0);
        compare(named(e.editor, "hitRange").maxField.text, "0");
        compare(ok(e), '{"c":[' + Array(14).fill("true").join(",") + '],"h":{"n":0,"x":0},"fa":[],"fb":[]}');
    }

    function test_sameRightSameWrongEditor() {
        const e = openEditor("TdTcWidget", "tdtc", { "t": 1, "c": [false], "h": { "n": 2, "x": 3 }, "fa": [{ "c": ["33333333333333"] }], "fb": [] });
        verify(named(named(e.editor, "tdtcType"), "tdtcType1").checked);
        compare(named(e.editor, "countHint").text, "🔔 N组对比媒体最大值为N*14");
        tap(named(e.dialog.config, "defaultsButton"));
        tryCompare(e.ctl, "mode", 0);
        compare(JSON.stringify(e.contract.read()), JSON.stringify({ "c": Array(14).fill(true), "fa": [], "fb": [], "h": { "n": 0, "x": 14 }, "t": 0 }));
        const both = named(named(e.editor, "tdtcType"), "tdtcType2");
        const same = named(named(e.editor, "tdtcType"), "tdtcType0");
        verify(both.y > same.y, "同对+同错 stands below");
        tap(both);
        compare(e.ctl.mode, 2);
        shots("editor-tdtc");
        compare(ok(e), '{"t":2,"c":[' + Array(14).fill("true").join(",") + '],"h":{"n":0,"x":14},"fa":[],"fb":[]}');
    }

    function test_unreadableRecordOpensTheDefault() {
        const e = openEditor("TdTcWidget", "tdtc", { "c": [true], "h": { "n": 2, "x": 3 } });
        verify(named(e.editor, "unreadableTip").visible);
        compare(JSON.parse(ok(e)).h, { "n": 0, "x": 14 });
    }

    // The filter page of the 14-match pool (game 18) on a basket file of three tickets.
    function advDialog() {
        const slot = page ? findChild(page, "node0") : null;
        const dialog = slot && slot.item ? slot.item.editorDialog : null;
        return dialog && dialog.visible ? dialog : null;
    }

    function group() {
        const slot = findChild(page, "node0");
        verify(slot && slot.item, "the first group");
        return slot.item;
    }

    function basketCount() {
        const row = findChild(page.bucket, "basket0");
        const label = row ? findChild(row, "count") : null;
        return label ? label.text : "";
    }

    function edit() {
        const line = named(group(), "condition0");
        tryVerify(() => findChild(line, "editButton") !== null, 10000, "editButton");
        mouseClick(findChild(line, "editButton"));
        tryVerify(() => advDialog() !== null && advDialog().opened);
        const dialog = advDialog();
        tryVerify(() => dialog.config !== null && dialog.config.editor !== null);
        return { dialog: dialog, editor: dialog.config.editor };
    }

    function confirm(dialog) {
        mouseClick(named(dialog.footer, "okButton"));
        tryVerify(() => advDialog() === null);
    }

    function run(expected) {
        mouseClick(named(page, "runButton"));
        tryVerify(() => !model.running, 30000);
        tryVerify(() => basketCount() === expected, 15000, expected + ", not " + basketCount());
    }

    // The three tickets as the basket's current step.
    function openTickets() {
        const tickets = TestHooks.scratchDir() + "/sfc-three.txt";
        verify(TestHooks.writeFile(tickets, "33333333333333\n33333333331111\n11111111111111\n"));
        model.controller.openFile(tickets);
        tryVerify(() => basketCount() === "3 行", 10000, "3 行, not " + basketCount());
    }

    // The 14-match filter page, its basket emptied.
    function openPool() {
        TestHooks.clearKey("f_ID.IdZc14");
        idle();
        Router.push("/filter", { "lt": "IdZc14", "i": 0, "c": "" });
        tryCompare(app.stack, "busy", false);
        tryVerify(() => model && model.ready && model.groupEntries.length > 0, 10000);
        emptyBasket(page.bucket);
    }

    // A difference of two counts opens on -14~14, the spread of the results on 0.0~1.6 and
    // the implied probabilities' sum and product on 0.0~14.0 and 0.0~1.0, so the untouched
    // condition keeps every ticket: the one of fourteen draws (-14) and the one of mixed
    // results with the others, the last ones over the page's odds. The odds sum and the
    // spread of the odds open on the server's span of the page's odds, 2.10 3.20 3.50 in
    // every match: 14 × 2.10 ~ 14 × 3.50, and 0 (one outcome everywhere) ~ the spread of seven
    // 2.10 and seven 3.50 (0.7264…, up to 0.73).
    function test_rangeOpensOnTheWholeRange_data() {
        return [
            { tag: "胜减平场数", name: "胜减平场数", range: "-14~14" },
            { tag: "标准差", name: "标准差", range: "0.0~1.6" },
            { tag: "概率和", name: "概率和", range: "0.0~14.0", odds: true },
            { tag: "概率积", name: "概率积", range: "0.0~1.0", odds: true },
            { tag: "赔率和", name: "赔率和", range: "29.4~49.0", odds: true },
            { tag: "标准差 - 赔率值", name: "标准差 - 赔率值", range: "0.0~0.73", odds: true }
        ];
    }
    function test_rangeOpensOnTheWholeRange(data) {
        openPool();
        if (data.odds)
            model.od = Array(14).fill("2.10\t3.20\t3.50").join("\n");
        openTickets();
        const entry = model.moduleEntries.find(m => m.n === data.name);
        verify(entry, data.name);
        group().card.addNewModule([entry.k]);
        tryVerify(() => findChild(group(), "condition0") !== null);
        const e = edit();
        const range = named(e.editor, "range");
        compare(range.minField.text + "~" + range.maxField.text, data.range);
        const notice = findChild(e.editor, "notice");
        verify(!notice || !notice.visible, "a notice over a default range");
        if (data.tag === "标准差")
            shots("editor-spread-default");
        if (data.tag === "标准差 - 赔率值")
            shots("editor-odds-spread-default");
        confirm(e.dialog);
        run("3 行「100.00%」");
    }

    // Without odds on the page the odds sum's editor says that its default comes from them and
    // OK does not take the untouched range; a range the user types is taken.
    function test_oddsRangeWithoutOddsSaysSo() {
        openPool();
        model.od = "";
        openTickets();
        const entry = model.moduleEntries.find(m => m.n === "赔率和");
        group().card.addNewModule([entry.k]);
        tryVerify(() => findChild(group(), "condition0") !== null);
        const e = edit();
        const notice = named(e.editor, "notice");
        tryVerify(() => notice.visible);
        compare(notice.text, "默认范围取自本页赔率：请先选择期号或自定义赔率");
        const range = named(e.editor, "range");
        compare(range.minField.text + "~" + range.maxField.text, "0.0~0.0");
        shots("editor-odds-none");
        mouseClick(named(e.dialog.footer, "okButton"));
        verify(advDialog() !== null && advDialog().opened, "OK took the untouched range");
        setRange(range, 20, 60);
        confirm(e.dialog);
        compare(named(named(group(), "condition0"), "summary").text, "保留|20.0~60.0");
    }

    function test_peakHitRun() {
        openPool();
        openTickets();
        const reference = TestHooks.scratchDir() + "/sfc-reference.txt";
        verify(TestHooks.writeFile(reference, "33333333333333\n"));

        const entry = model.moduleEntries.find(m => m.n === "峰值命中");
        verify(entry, "峰值命中");
        group().card.addNewModule([entry.k]);
        tryVerify(() => findChild(group(), "condition0") !== null);
        let e = edit();
        const files = named(e.editor, "files").list;
        files.addFiles([reference]);
        tryVerify(() => files.count === 1 && !files.busy);
        setRange(named(e.editor, "hitRange"), 10, 14);
        confirm(e.dialog);
        compare(named(named(group(), "condition0"), "summary").text, "文件=1|峰值=10~14");
        run("2 行「66.67%」");

        openTickets();
        e = edit();
        setRange(named(e.editor, "hitRange"), 0, 0);
        confirm(e.dialog);
        compare(named(named(group(), "condition0"), "summary").text, "文件=1|峰值=0~0");
        run("1 行「33.33%」");
    }
}
