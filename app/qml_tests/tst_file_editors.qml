import QtQuick
import QtQuick.Controls
import QtTest
import Kelto.App
import Kelto.Testing

// The code-file list and the file-hit editors in the real window on the real server: files
// taken by kind and decoding with the content setting on and off, pasting, the lines' texts
// and taps; the vertical editors and the keno hit distribution opened in the editor dialog;
// and runs of "纵向 - 连续" and "纵向 - 组数" over the 100,000 codes of 排列5 against the ten
// draws 2026201-2026210.
TestKit {
    id: test

    name: "FileEditors"
    width: 1000
    height: 800

    AppRoot {
        id: app
        width: test.width
        height: test.height
    }

    Item {
        id: stage
        z: 1
        width: 480
        height: test.height
        visible: false
    }

    Component {
        id: listPanel
        FileCodeList {
            width: 460
            title: "参考文件"
            list: FileCodeListModel {}
        }
    }
    Component {
        id: contractComponent
        ParamsController {}
    }
    Component {
        id: dialogComponent
        FilterAdvDialog {}
    }

    property Item page: app.stack.currentItem
    property FilterModel model: page && page.filterModel ? page.filterModel : null

    function init() {
        app.snackBar.dismiss();
        Settings.changeFileOption("filter.file.content", true);
        idle();
        stage.visible = false;
    }

    function cleanup() {
        const dialog = advDialog();
        if (dialog)
            dialog.close();
        for (const d of dialogs)
            d.close();
        dialogs = [];
        // The closed pages store what they hold when they are deleted: before the next test.
        const closed = [];
        for (let i = 1; i < app.stack.depth; ++i) {
            if (app.stack.get(i))
                closed.push(app.stack.get(i));
        }
        if (app.stack.depth > 1) {
            Router.go("/");
            tryCompare(app.stack, "depth", 1);
        }
        tryCompare(app.stack, "busy", false);
        for (const p of closed)
            waitDeleted(p, "a closed page");
        Settings.changeFileOption("filter.file.content", true);
        idle();
        Theme.changeDarkMode(false);
    }

    // A panel on its own list, shown above the program.
    function panel() {
        stage.visible = true;
        return createTemporaryObject(listPanel, stage, { game: Games.IdP5 });
    }

    function scratch(name) {
        return TestHooks.scratchDir() + "/" + name;
    }

    // Waits until the list's body has finished opening, so that its lines take clicks.
    function settled(p) {
        const body = named(p, "fileListBody");
        tryVerify(() => body.height > 0 && body.height === body.children[0].implicitHeight, 5000, "the body is open");
        standing(body, "the open body");
    }

    function rowText(p, index) {
        const row = named(p, "fileRow" + index);
        return (index + 1) + "." + named(row, "rowTitle").text + named(row, "rowCount").text;
    }

    function test_importByKindAndDecoding() {
        const a = scratch("a.txt"), b = scratch("b.ymt"), c = scratch("c.doc"), upper = scratch("A.TXT");
        verify(TestHooks.writeFile(a, "12345\n67890\n"));
        // "01 02 03", then "你好" in GBK.
        compare(TestHooks.writeHex(b, "30312030322030330ac4e3bac3"), b);
        verify(TestHooks.writeFile(c, "x"));
        verify(TestHooks.writeFile(upper, "x"));
        const p = panel();
        let changes = 0;
        p.list.edited.connect(() => ++changes);
        verify(!p.list.expanded, "an empty list stays closed");
        verify(!named(p, "clearButton").visible, "nothing to clear");
        named(p, "emptyTip");

        p.list.addFiles([a, b, c]);
        tryVerify(() => changes === 1 && !p.list.busy);
        compare(p.list.count, 2);
        verify(p.list.expanded, "adding opens the list");
        compare(p.list.linesAt(0), ["12345", "67890"]);
        compare(p.list.linesAt(1), ["01 02 03", "你好"]);
        compare(rowText(p, 0), "1.a.txt (2行)");
        compare(rowText(p, 1), "2.b.ymt (2行)");
        verify(named(p, "clearButton").visible, "clear shows");

        p.list.addFiles([upper]);
        tryVerify(() => changes === 2 && !p.list.busy);
        compare(p.list.count, 2);

        // The code dialog: the file's name and its numbered lines.
        settled(p);
        mouseClick(named(p, "fileRow1"));
        const dialog = named(p, "codeDialog");
        tryVerify(() => dialog.opened);
        compare(named(dialog, "codeDialogTitle").text, "b.ymt");
        compare(dialog.lines.count, 2);
        dialog.close();
        tryVerify(() => !dialog.visible);
    }

    function test_contentSwitchOffKeepsPathOnly() {
        const a = scratch("off.txt");
        verify(TestHooks.writeFile(a, "12345\n"));
        Settings.changeFileOption("filter.file.content", false);
        idle();
        const p = panel();
        p.list.addFiles([a]);
        tryVerify(() => p.list.count === 1 && !p.list.busy);
        compare(p.list.linesAt(0), []);
        compare(p.list.pathAt(0), a);
        compare(rowText(p, 0), "1.off.txt");
        compare(named(named(p, "fileRow0"), "rowFolder").text, TestHooks.scratchDir());
        settled(p);
        mouseClick(named(p, "fileRow0"));
        tryCompare(app.stack, "busy", false);
        tryVerify(() => page && page.routePath === "/text_viewrer", 5000, "the text viewer opens");
        compare(page.argument, a);
    }

    // "(n行)" counts the pasted lines that hold something; what is kept (and sent) is every line
    // pasted, and the text after a final line break is no line.
    function test_pastedLineCount_data() {
        const lines = n => Array.from({ length: n }, (_, i) => String(i + 1).padStart(5, "0"));
        return [
            { tag: "3 lines and a newline", text: lines(3).join("\n") + "\n", shown: " (3行)", kept: 3 },
            { tag: "300 lines and a newline", text: lines(300).join("\n") + "\n", shown: " (300行)", kept: 300 },
            { tag: "CRLF and blank lines", text: "1\r\n\r\n 2 \r\n\r\n", shown: " (2行)", kept: 4 }
        ];
    }
    function test_pastedLineCount(data) {
        const p = panel();
        Platform.setClipboardText(data.text);
        mouseClick(named(p, "pasteButton"));
        compare(p.list.count, 1);
        compare(p.list.linesAt(0).length, data.kept);
        compare(named(named(p, "fileRow0"), "rowCount").text, data.shown);
    }

    function test_pasteAndRemove() {
        const p = panel();
        Platform.setClipboardText("x\ny\n");
        mouseClick(named(p, "pasteButton"));
        compare(p.list.count, 1);
        compare(p.list.linesAt(0), ["x", "y"]);
        compare(rowText(p, 0), "1.x ... (2行)");

        // Ctrl+V on the focused list pastes as the button does.
        named(p, "fileRow0").forceActiveFocus();
        Platform.setClipboardText("1 2 3 4 5");
        keySequence(StandardKey.Paste);
        compare(p.list.count, 2);
        compare(rowText(p, 1), "2.1 2 3 4 5");

        // A blank clipboard changes nothing and says so.
        Platform.setClipboardText("");
        mouseClick(named(p, "pasteButton"));
        compare(p.list.count, 2);
        closeBox("空白号码");

        // The context menu's "删除" and a swipe remove their line.
        settled(p);
        mouseClick(named(p, "fileRow1"), 10, 10, Qt.RightButton);
        let item = null;
        tryVerify(() => (item = inOverlay(i => i.objectName === "deleteItem")) !== null);
        mouseClick(item);
        tryCompare(p.list, "count", 1);
        const row = named(p, "fileRow0");
        swipe(row, row.width - 10, 10, row.height / 2);
        tryCompare(p.list, "count", 0, 5000, "the swipe removed the line");
        shots("file-code-list-empty");
    }

    function test_threeEntriesShot() {
        const p = panel();
        const a = scratch("参考号码.txt");
        verify(TestHooks.writeFile(a, "12345\n67890\n13579\n"));
        Settings.changeFileOption("filter.file.content", false);
        idle();
        const b = scratch("路径文件.txt");
        verify(TestHooks.writeFile(b, "24680\n"));
        p.list.addFiles([b]);
        tryVerify(() => p.list.count === 1 && !p.list.busy);
        Settings.changeFileOption("filter.file.content", true);
        idle();
        p.list.addFiles([a]);
        tryVerify(() => p.list.count === 2 && !p.list.busy);
        p.list.addText("1 2 3 4 5\n6 7 8 9 0");
        compare(p.list.count, 3);
        mouseMove(test, test.width - 5, test.height - 5);
        shots("file-code-list");
    }

    property var dialogs: []

    function closeBox(text) {
        let box = null;
        tryVerify(() => (box = inOverlay(i => i.text === text && i.visible)) !== null, 5000, text);
        const close = inOverlay(i => i instanceof Button && i.text === "关闭");
        verify(close, "the box's close button");
        mouseClick(close);
        tryVerify(() => inOverlay(i => i.text === text && i.visible) === null);
    }

    // Scrolls the dialog (the nearest flickable around `item`) until `item` is in view: a
    // click outside its view does not reach the item.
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

    // An editor dialog of `widget` for a node of module `m` with stored `p`.
    function openEditor(widget, m, config, p, game) {
        const contract = createTemporaryObject(contractComponent, test);
        contract.game = game;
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

    readonly property var p3Titles: ({ "t": ["百位", "十位", "个位"] })

    function test_verticalRunEditorChoosesEveryPosition() {
        const stored = {
            "c": [true, false, false],
            "h": [{ "hit": { "e": { "n": 0, "x": 0 }, "s": { "n": 0, "x": 0 } }, "id": 3, "c": false }],
            "f": [{ "c": ["123"] }],
            "e": { "e": { "n": 0, "x": 0 }, "s": { "n": 0, "x": 0 } }
        };
        const e = openEditor("ZxLxWidget", "zxlx", p3Titles, stored, Games.IdP3);
        const chips = named(e.editor, "positions");
        for (const t of ["百位", "十位", "个位"])
            verify(named(chips, "chip_" + t).chosen, t + " is chosen");
        verify(named(e.editor, "files").list.expanded, "one file: the list is open");
        // An inactive row shows no ranges; ticking it shows them at once.
        const row = named(e.editor, "hitRow0");
        verify(!named(row, "rangesLoader").active);
        mouseClick(reveal(named(row, "activeBox")));
        tryVerify(() => named(named(e.editor, "hitRow0"), "rangesLoader").active);
        compare(named(named(e.editor, "hitRow0"), "hitBox").count, 1);
        const out = ok(e);
        compare(out.c, [true, true, true]);
        compare(out.h[0].c, true);
        compare(out.f, [{ "c": ["123"] }]);
    }

    function test_groupComparisonRows() {
        const e = openEditor("ZxZsDiffWidget", "zxzsdb.v2", p3Titles, null, Games.IdP3);
        const ctl = e.editor.controller;
        compare(ctl.rows.length, 1);
        mouseClick(named(e.dialog.config, "defaultsButton"));
        compare(ctl.checks, [true, true, true]);
        compare(ctl.rows.length, 1);
        compare(JSON.stringify(e.contract.read().h), '[{"a":{"h":3,"r":{"n":0,"x":0}},"b":{"h":3,"r":{"n":0,"x":0}},"r":{"n":0,"x":0}}]');

        mouseClick(named(e.editor, "addRowButton"));
        compare(ctl.rows.length, 2);
        const second = ctl.rows[1].key;
        // The second row's difference range, then the first row swiped away.
        let line = named(e.editor, "co_" + second);
        const diff = named(line, "diffRange");
        diff.maxField.text = "2";
        diff.maxField.textEdited();
        shots("editor-zxzsdb-v2");
        const first = reveal(named(e.editor, "co_" + ctl.rows[0].key));
        // From inside the dialog's scroll bar.
        swipe(first, first.width - 40, 10, first.height / 2);
        tryVerify(() => ctl.rows.length === 1, 5000, "the swipe removed the first row");
        compare(ctl.rows[0].key, second);
        const out = ok(e);
        compare(JSON.stringify(out.h), '[{"a":{"h":3,"r":{"n":0,"x":0}},"b":{"h":3,"r":{"n":0,"x":0}},"r":{"n":0,"x":2}}]');
    }

    readonly property var kl8Titles: {
        const t = [];
        for (let i = 1; i <= 20; ++i)
            t.push(String(i));
        return { "t": t };
    }

    function test_kenoHitDistribution() {
        let e = openEditor("MzFbKl8Widget", "mzfb", kl8Titles, null, Games.IdKl8);
        compare(findChild(e.editor, "positions"), null);
        compare(named(named(e.editor, "hitRow0"), "hitBox").count, 21);
        let out = ok(e);
        compare(out.c.length, 20);
        verify(out.c.every(f => f === true));
        compare(out.h.map(r => r.id).join(","), "20,19,18,17,16,15,14,13,12,11,10,9,8,7,6,5,4,3,2,1,0");
        verify(out.h.every(r => r.c === false));
        compare(out.f, []);
        compare(JSON.stringify(out.e), '{"e":{"n":0,"x":0},"s":{"n":0,"x":0}}');

        e = openEditor("MzFbKl8Widget", "mzfb", kl8Titles, { "c": [true, true, true], "h": [] }, Games.IdKl8);
        out = ok(e);
        compare(out.c.length, 20);
    }

    // The filter page of 排列5 with the whole ticket of step 1 (100,000 codes) on an empty
    // basket, and a reference file of the draws 2026201-2026210.
    function openP5() {
        TestHooks.clearKey("f_ID.IdP5");
        idle();
        TestHooks.clearLocal("s_5");
        Router.push("/filter", { "lt": "IdP5", "i": 0, "c": "" });
        tryCompare(app.stack, "busy", false);
        tryVerify(() => model && model.ready && model.groupEntries.length > 0, 10000);
        const step1 = findChild(page, "step1");
        tryVerify(() => step1.item && step1.item.selection && step1.item.selection.ready, 10000);
        mouseClick(named(step1.item, "selectAllAction"));
        tryVerify(() => model.co !== "", 5000, "the whole ticket");
        emptyBasket(page.bucket);
        const path = scratch("p5-2026201-2026210.txt");
        const draws = ["8 6 2 7 1", "9 6 1 7 0", "1 3 5 6 8", "6 7 4 0 7", "8 0 6 0 8",
                       "7 0 9 6 5", "8 6 6 4 4", "4 7 1 8 6", "9 8 2 7 7", "0 9 4 5 1"];
        verify(TestHooks.writeFile(path, draws.join("\n") + "\n"));
        return path;
    }

    function group() {
        const slot = findChild(page, "node0");
        verify(slot && slot.item, "the first group");
        return slot.item;
    }

    function advDialog() {
        if (!page)
            return null;
        const slot = findChild(page, "node0");
        const dialog = slot && slot.item ? slot.item.editorDialog : null;
        return dialog && dialog.visible ? dialog : null;
    }

    function add(name) {
        const e = model.moduleEntries.find(m => m.n === name);
        verify(e, name);
        group().card.addNewModule([e.k]);
        tryVerify(() => findChild(group(), "condition0") !== null);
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

    function setRange(range, n, x) {
        range.minField.text = String(n);
        range.minField.textEdited();
        range.maxField.text = String(x);
        range.maxField.textEdited();
    }

    function basketCount() {
        const row = findChild(page.bucket, "basket0");
        const label = row ? findChild(row, "count") : null;
        return label ? label.text : "";
    }

    function run(expected) {
        emptyBasket(page.bucket);
        mouseClick(named(page, "runButton"));
        tryVerify(() => !model.running, 30000);
        tryVerify(() => basketCount() === expected, 15000, expected + ", not " + basketCount());
    }

    function importInto(list, path) {
        list.addFiles([path]);
        tryVerify(() => list.count === 1 && !list.busy);
    }

    function test_verticalRunOverDraws() {
        const path = openP5();
        add("纵向 - 连续");
        const e = edit();
        const chips = named(e.editor, "positions");
        for (let i = 1; i <= 5; ++i)
            verify(named(chips, "chip_第" + i + "位").chosen);
        importInto(named(e.editor, "files").list, path);
        // The row "命中 0" is the last of 5 … 0.
        const row = named(e.editor, "hitRow5");
        compare(named(row, "hitBox").currentText, "命中 0");
        mouseClick(reveal(named(row, "activeBox")));
        const ranges = named(named(e.editor, "hitRow5"), "hitRanges");
        setRange(named(ranges, "firstRange"), 0, 2);
        setRange(named(ranges, "secondRange"), 0, 10);
        confirm(e.dialog);
        compare(named(named(group(), "condition0"), "summary").text, "文件=1|命中=0[0~2,0~10]|容错=0~0,0~0");
        run("31041 行「31.04%」");

        // An entry that names the stored result shows the result's codes when tapped.
        const key = page.bucket.model.key;
        verify(key !== "", "the result is stored");
        const titles = { "t": ["第1位", "第2位", "第3位", "第4位", "第5位"] };
        const stored = openEditor("ZxLxWidget", "zxlx", titles, { "f": [{ "c": [], "b": key }] }, Games.IdP5);
        const files = named(stored.editor, "files");
        verify(files.list.expanded, "one entry: the list is open");
        settled(files);
        mouseClick(reveal(named(files, "fileRow0")));
        const dialog = named(files, "codeDialog");
        tryVerify(() => dialog.opened, 10000, "the set's codes show");
        compare(dialog.lines.count, 31041);
        compare(files.list.lineCountAt(0), 31041);
        dialog.close();
        tryVerify(() => !dialog.visible);
    }

    function test_groupCountToleranceReachesServer() {
        const path = openP5();
        add("纵向 - 组数");
        let e = edit();
        importInto(named(e.editor, "files").list, path);
        // Rows "命中 0" and "命中 1": a group count of 11 or more is beyond ten references.
        for (const index of [5, 4]) {
            mouseClick(reveal(named(named(e.editor, "hitRow" + index), "activeBox")));
            const ranges = named(named(e.editor, "hitRow" + index), "hitRanges");
            setRange(named(ranges, "firstRange"), 1, 10);
            setRange(named(ranges, "secondRange"), 11, 20);
        }
        setRange(named(e.editor, "toleranceRange"), 0, 2);
        confirm(e.dialog);
        run("100000 行「100.00%」");

        e = edit();
        setRange(named(e.editor, "toleranceRange"), 0, 1);
        confirm(e.dialog);
        run("0 行「0.00%」");

        e = edit();
        setRange(named(e.editor, "toleranceRange"), 0, 2);
        mouseClick(reveal(named(named(e.editor, "hitRow3"), "activeBox")));
        const ranges = named(named(e.editor, "hitRow3"), "hitRanges");
        setRange(named(ranges, "firstRange"), 1, 10);
        setRange(named(ranges, "secondRange"), 11, 20);
        confirm(e.dialog);
        run("0 行「0.00%」");
    }
}
