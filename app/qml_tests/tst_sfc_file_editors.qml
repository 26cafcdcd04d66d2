import QtQuick
import QtQuick.Controls
import QtTest
import Kelto.App
import Kelto.Testing

// The football pools' hit-count, batch and average-hit editors and the media lines in the
// real window on the real server: openings and their defaults, the media templates stored on
// the server, imports from temporary files with the real boxes, and "超级媒体" runs of the
// 14-match pool over a basket file.
TestKit {
    id: test

    name: "SfcFileEditors"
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

    property var dialogs: []
    property Item page: app.stack.currentItem
    property FilterModel model: page && page.filterModel ? page.filterModel : null

    readonly property var titles14: {
        const t = [];
        for (let i = 1; i <= 14; ++i)
            t.push(String(i));
        return { "t": t };
    }

    function init() {
        app.snackBar.dismiss();
        Settings.changeFileOption("filter.file.content", true);
        idle();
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
        const left = pagesAbove();
        if (app.stack.depth > 1) {
            Router.go("/");
            tryCompare(app.stack, "depth", 1);
        }
        tryCompare(app.stack, "busy", false);
        waitDeleted(left, "the popped pages");
        Settings.changeFileOption("filter.file.content", true);
        idle();
        Theme.changeDarkMode(false);
    }

    function snackText() {
        return app.snackBar.visible && app.snackBar.contentItem.item ? app.snackBar.contentItem.item.text : "";
    }

    function scratch(name) {
        return TestHooks.scratchDir() + "/" + name;
    }

    function closeBox(text) {
        tryVerify(() => inOverlay(i => i.text === text && i.visible) !== null, 5000, text);
        const close = inOverlay(i => i instanceof Button && i.text === "关闭");
        verify(close, "the box's close button");
        mouseClick(close);
        tryVerify(() => inOverlay(i => i.text === text && i.visible) === null);
    }

    function reveal(item) {
        let f = item.parent;
        while (f && (f.contentY === undefined || f.contentItem === undefined))
            f = f.parent;
        if (!f)
            return item;
        const at = item.mapToItem(f.contentItem, 0, 0);
        f.contentY = Math.max(0, Math.min(at.y - 20, f.contentHeight - f.height));
        return laidOut(item);
    }

    // An editor dialog of `widget` for a node of module `m` with stored `p`, game 18.
    function openEditor(widget, m, config, p) {
        const contract = createTemporaryObject(contractComponent, test);
        contract.game = Games.IdZc14;
        contract.config = config;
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
        contract.result.connect(p => results.push(JSON.parse(p)));
        return { dialog: dialog, editor: dialog.config.editor, contract: contract, results: results };
    }

    function ok(e) {
        mouseClick(named(e.dialog.footer, "okButton"));
        tryVerify(() => !e.dialog.visible);
        compare(e.results.length, 1);
        return e.results[0];
    }

    function test_hitDistributionOpensWithEveryPosition() {
        const e = openEditor("MzFbWidget", "mzfb", titles14, null);
        const chips = named(e.editor, "positions");
        for (let i = 1; i <= 14; ++i)
            verify(named(chips, "chip_" + i).chosen, i + " is chosen");
        const ctl = e.editor.controller;
        compare(ctl.rows.length, 15);
        compare(ctl.rows.map(r => r.id).join(","), "14,13,12,11,10,9,8,7,6,5,4,3,2,1,0");
        verify(ctl.rows.every(r => r.c === false));
        compare(named(named(e.editor, "hitRow0"), "hitBox").count, 15);
        mouseClick(named(e.dialog.config, "defaultsButton"));
        closeBox("🚧 暂不支持");
        const out = ok(e);
        compare(out.c.length, 14);
    }

    function test_hitComparisonRowsAndStoredFlags() {
        let e = openEditor("MzDiffWidget", "mzdb", titles14, null);
        const rows = e.editor.controller.rows;
        compare(rows.length, 15);
        compare([rows[0].ha, rows[0].hb, rows[14].ha, rows[14].hb].join(","), "14,14,0,0");
        const row = named(e.editor, "hitRow1");
        verify(!named(row, "rangesLoader").active);
        mouseClick(reveal(named(row, "activeBox")));
        tryVerify(() => named(named(e.editor, "hitRow1"), "rangesLoader").active);
        const out = ok(e);
        compare(out.h[1].c, true);
        compare(Object.keys(out).join(","), "c,h,fa,fb,e");

        e = openEditor("MzDiffWidget", "mzdb", titles14, { "c": [true, false, true] });
        compare(ok(e).c, [true, false, true]);
    }

    function test_maximumHitHeadingAndDefaults() {
        const e = openEditor("MzMaxWidget", "mzfb.max", titles14, null);
        const heading = named(e.editor, "rangeHeading");
        compare(heading.text, "⑷ 最大命中");
        const choice = named(e.editor, "countChoice");
        const item = named(choice, "trueItem");
        compare(item.text, "最大命中个数");
        mouseClick(item);
        tryCompare(heading, "text", "⑷ 最大命中个数");
        const range = named(e.editor, "range");
        range.maxField.text = "9";
        range.maxField.textEdited();
        mouseClick(named(e.dialog.config, "defaultsButton"));
        tryCompare(heading, "text", "⑷ 最大命中");
        compare(named(e.editor, "range").maxField.text, "3");
        compare(JSON.stringify(ok(e).h), '{"n":1,"x":3}');
    }

    // The media line dialog: "|" typed in the name inserts nothing; OK without a line shows
    // the notice and stays.
    function test_mediaLineDialog() {
        let result = undefined;
        MtDialogs.showMtPicker(app, Games.IdZc14, "N|报A|1,3,0|1~3|0~1|保留").then(t => result = t);
        let dialog = null;
        tryVerify(() => (dialog = inOverlay(i => i.objectName === "mtWidget")) !== null);
        const name = named(dialog, "nameField");
        compare(name.text, "报A");
        name.forceActiveFocus();
        name.cursorPosition = name.text.length;
        keyClick("|");
        keyClick("x");
        compare(name.text, "报Ax");
        compare(dialog.line.text, "N|报Ax|1,3,0|1~3|0~1|保留");
        mouseMove(test, test.width - 5, test.height - 5);
        shots("editor-media-line");
        clickPopupButton("mtOkButton");
        tryVerify(() => result !== undefined);
        compare(result, "N|报Ax|1,3,0|1~3|0~1|保留");
    }

    // Templates against the real server: "新增" stores the list under "user.mt_18"; it reads
    // back on the next opening; with the server gone the save reports its failure.
    function test_mediaTemplates() {
        TestHooks.clearKey("mt_18");
        idle();
        MtDialogs.showMtTemplates(app, Games.IdZc14);
        let list = null;
        tryVerify(() => (list = inOverlay(i => i.objectName === "mtNameList")) !== null);
        tryVerify(() => list.model.loaded);
        compare(list.model.rows.length, 0);
        list.model.append({ "t": "报B", "c": true, "d": true, "v": "", "e": { "e": { "n": 1, "x": 3 }, "s": { "n": 0, "x": 1 } } });
        tryVerify(() => snackText() === "保存完毕", 5000, "保存完毕");
        TestHooks.readKey("mt_18");
        idle();
        compare(TestHooks.keyText(), '[{"t":"报B","c":true,"d":true,"v":"","e":{"e":{"n":1,"x":3},"s":{"n":0,"x":1}}}]');
        compare(named(named(list, "template0"), "subtitle").text, "1~3,0~1|滤除");
        list.close();
        tryVerify(() => inOverlay(i => i.objectName === "mtNameList") === null);
        app.snackBar.dismiss();

        MtDialogs.showMtTemplates(app, Games.IdZc14);
        tryVerify(() => (list = inOverlay(i => i.objectName === "mtNameList")) !== null);
        tryVerify(() => list.model.loaded && list.model.rows.length === 1);
        compare(list.model.rows[0].title, "报B");
        whileServerStopped(() => {
            app.snackBar.dismiss();
            list.model.remove(0);
            tryVerify(() => snackText().startsWith("保存失败"), 15000, "the failure, not " + snackText());
        });
        list.close();
    }

    function writeFiles(names, folder) {
        return names.map(n => {
            const path = scratch((folder ?? "sfc") + "/" + n);
            verify(TestHooks.writeFile(path, "33333333333333\n11111111111111\n"));
            return path;
        });
    }

    // The batch with the real box: one condition or three, ".txt" only, numbering after a
    // swipe, the defaults copied, the switch stored.
    function test_batchImports() {
        TestHooks.clearKey("mzfb.pl.def.hit");
        idle();
        const paths = writeFiles(["a.txt", "b.txt", "c.txt"], "batch");
        let e = openEditor("MzFbPlWidget", "mzfb.pl", titles14, null);
        let ctl = e.editor.controller;
        verify(ctl.mulFile);
        ctl.loadPaths(paths);
        tryVerify(() => ctl.entries.length === 1 && !ctl.busy);
        compare(ctl.entries[0].title, "1. a.txt , b.txt , c.txt");
        ctl.remove(0);
        mouseClick(named(e.editor, "mulFileSwitch"));
        tryVerify(() => !ctl.mulFile);
        ctl.loadPaths(paths);
        tryVerify(() => ctl.entries.length === 3 && !ctl.busy);
        compare(ctl.entries.map(x => x.title).join(";"), "1. a.txt;2. b.txt;3. c.txt");
        // A default row changed after the import leaves the conditions as they were.
        ctl.setRowActive(0, true);
        verify(ctl.entries.every(x => x.rows[0].c === false));
        mouseMove(test, test.width - 5, test.height - 5);
        shots("editor-batch-hit");
        // Removing the second (its context menu) renumbers the third.
        const second = laidOut(reveal(named(e.editor, "entry1")));
        mouseClick(second, second.width / 2, 12, Qt.RightButton);
        clickPopupButton("deleteItem");
        tryVerify(() => ctl.entries.length === 2);
        compare(ctl.entries[1].title, "2. c.txt");
        TestHooks.readKey("mzfb.pl.def.hit");
        idle();
        compare(TestHooks.keyText(), '{"mul.file":false}');
        e.dialog.close();

        // A folder of ".txt" and ".zsm" files; "B.TXT" is left out; with the content switch
        // off each reference holds its full path and no lines.
        Settings.changeFileOption("filter.file.content", false);
        idle();
        verify(TestHooks.writeFile(scratch("batch/d.zsm"), "1\n"));
        verify(TestHooks.writeFile(scratch("batch/B.TXT"), "1\n"));
        e = openEditor("MzFbPlWidget", "mzfb.pl", titles14, null);
        ctl = e.editor.controller;
        tryVerify(() => !ctl.mulFile, 5000, "the stored switch");
        ctl.loadPaths(TestHooks.listFiles(scratch("batch")).map(n => scratch("batch/" + n)));
        tryVerify(() => ctl.entries.length === 3 && !ctl.busy);
        const out = ok(e);
        compare(out.h.map(x => x.f[0].f).join(","), paths.join(","));
        verify(out.h.every(x => x.f[0].c.length === 0));

        e = openEditor("MzFbPlWidget", "mzfb.pl", titles14, null);
        compare(JSON.stringify(ok(e)), '{"h":[],"e":{"n":0,"x":0}}');
    }

    // The comparison editor: mode 0 needs group A; the default ranges come back on reopening.
    function test_averageHitComparison() {
        TestHooks.clearKey("pj.mz.diff.def.hit");
        idle();
        let e = openEditor("PjMzDiffWidget", "pjmz.diff", null, null);
        const ctl = e.editor.controller;
        mouseClick(named(e.editor, "addRowButton"));
        closeBox("A组号码为空");
        const ranges = named(e.editor, "defaultRanges");
        const first = named(ranges, "firstRange");
        first.maxField.text = "2.5";
        first.maxField.textEdited();
        ctl.groupA.addText("33333333333333");
        ctl.groupB.addText("11111111111111");
        mouseClick(named(e.editor, "addRowButton"));
        tryCompare(ctl.rows, "length", 1);
        mouseMove(test, test.width - 5, test.height - 5);
        shots("editor-average-hit-diff");
        const out = ok(e);
        compare(out.h[0].r.e.x, 2.5);
        compare(out.h[0].fa[0].c, ["33333333333333"]);

        e = openEditor("PjMzDiffWidget", "pjmz.diff", null, null);
        tryCompare(e.editor.controller, "defaultsGeneration", 1);
        compare(e.editor.controller.defaultRange.e.x, 2.5);
        compare(named(named(e.editor, "defaultRanges"), "firstRange").maxField.text, "2.5");
        e.dialog.close();
    }

    function test_averageHitRows() {
        TestHooks.clearKey("pj.mz.def.hit");
        idle();
        const paths = writeFiles(["p.txt", "q.txt"], "average");
        const e = openEditor("PjMzWidget", "pjmz", null, null);
        const ctl = e.editor.controller;
        tryCompare(ctl, "defaultsGeneration", 1);
        ctl.loadPaths(paths);
        tryVerify(() => ctl.rows.length === 1 && !ctl.busy);
        compare(ctl.rows[0].title, "p.txt , q.txt");
        const out = ok(e);
        compare(out.h[0].f.map(f => f.f), paths);
        compare(out.h[0].e, true);
    }

    // "超级媒体" on the filter page of game 18 over the basket file of three tickets.
    function openPool() {
        TestHooks.clearKey("f_ID.IdZc14");
        idle();
        Router.push("/filter", { "lt": "IdZc14", "i": 0, "c": "" });
        tryCompare(app.stack, "busy", false);
        tryVerify(() => model && model.ready && model.groupEntries.length > 0, 10000);
    }

    function group() {
        const slot = findChild(page, "node0");
        verify(slot && slot.item, "the first group");
        return slot.item;
    }

    function advDialog() {
        const slot = findChild(page, "node0");
        const dialog = slot && slot.item ? slot.item.editorDialog : null;
        return dialog && dialog.visible ? dialog : null;
    }

    function basketCount() {
        const row = findChild(page.bucket, "basket0");
        const label = row ? findChild(row, "count") : null;
        return label ? label.text : "";
    }

    function runOverBasket(file, expected) {
        emptyBasket(page.bucket);
        page.bucket.controller.openFile(file);
        tryVerify(() => page.bucket.model.count > 0 && !page.bucket.model.busy && basketCount().startsWith("3 行"), 15000, "the basket file, not " + basketCount());
        mouseClick(named(page, "runButton"));
        tryVerify(() => !model.running, 30000);
        tryVerify(() => basketCount() === expected, 15000, expected + ", not " + basketCount());
    }

    function editCondition() {
        const line = named(group(), "condition0");
        tryVerify(() => findChild(line, "editButton") !== null, 10000, "editButton");
        mouseClick(findChild(line, "editButton"));
        tryVerify(() => advDialog() !== null && advDialog().opened);
        const dialog = advDialog();
        tryVerify(() => dialog.config !== null && dialog.config.editor !== null);
        return { dialog: dialog, editor: dialog.config.editor };
    }

    function test_superMediaRuns() {
        const file = scratch("pool-basket.txt");
        verify(TestHooks.writeFile(file, "33333333333333\n33333333331111\n11111111111111\n"));
        openPool();
        const entry = model.moduleEntries.find(m => m.n === "超级媒体");
        verify(entry, "超级媒体");
        group().card.addNewModule([entry.k]);
        tryVerify(() => findChild(group(), "condition0") !== null);

        let e = editCondition();
        const files = named(e.editor, "files");
        files.enter();
        let picker = null;
        tryVerify(() => (picker = inOverlay(i => i.objectName === "mtWidget")) !== null);
        const name = named(picker, "nameField");
        name.text = "a";
        name.textEdited();
        const tickets = named(picker, "ticketField");
        tickets.text = "33333333333333";
        const match = named(picker, "matchRange");
        match.minField.text = "12";
        match.minField.textEdited();
        match.maxField.text = "14";
        match.maxField.textEdited();
        compare(picker.line.text, "Y|a|33333333333333|12~14|0~0|保留");
        clickPopupButton("mtOkButton");
        tryCompare(files.list, "count", 1);
        compare(files.list.linesAt(0), ["Y|a|33333333333333|12~14|0~0|保留"]);
        mouseClick(named(e.dialog.footer, "okButton"));
        tryVerify(() => advDialog() === null);
        compare(named(named(group(), "condition0"), "summary").text, "文件=1|容错=0~0,0~0");
        runOverBasket(file, "1 行「33.33%」");

        e = editCondition();
        e.editor.controller.files.replaceLine(0, "Y|a|33333333333333|12~14|0~14|删除");
        e.editor.controller.setError(0, 1, 0, 1);
        mouseClick(named(e.dialog.footer, "okButton"));
        tryVerify(() => advDialog() === null);
        compare(named(named(group(), "condition0"), "summary").text, "文件=1|容错=0~1,0~1");
        runOverBasket(file, "2 行「66.67%」");
    }
}
