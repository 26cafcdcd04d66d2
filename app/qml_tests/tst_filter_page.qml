import QtQuick
import QtQuick.Controls
import QtTest
import Kelto.App
import Kelto.Testing

// The filter page of 排列3 (game 4) in the real window on the real server over the 排列三
// history: the group card (caption, chooser order, kind-0 defaults, tolerance and "全",
// rename, delete), a run over the 1000 codes 000-999 with a plain group and a free pick, the
// tree kept across a close, saving a set, the layout at 719 and 720 wide, screenshots.
TestKit {
    id: test

    name: "FilterPage"
    width: 1000
    height: 800

    AppRoot {
        id: app
        width: test.width
        height: test.height
    }

    readonly property var code: ({ "lt": "IdP3", "i": 0, "c": "" })
    property Item page: app.stack.currentItem
    property FilterModel model: page && page.filterModel ? page.filterModel : null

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

    function snackText() {
        return app.snackBar.visible && app.snackBar.contentItem.item ? app.snackBar.contentItem.item.text : "";
    }

    function open() {
        Router.push("/filter", code);
        tryCompare(app.stack, "busy", false);
        compare(page.routePath, "/filter");
        tryVerify(() => model && model.ready && model.groupEntries.length > 0, 10000);
    }

    function close() {
        const popped = page;
        Router.pop();
        tryCompare(app.stack, "depth", 1);
        tryCompare(app.stack, "busy", false);
        // The popped page stores its tree when it is deleted: before the next test clears it.
        waitDeleted(popped, "the popped page");
    }

    // Starts without a stored tree or baskets: one plain group.
    function init() {
        app.snackBar.dismiss();
        TestHooks.clearKey("f_ID.IdP3");
        idle();
        Router.go("/");
        tryCompare(app.stack, "depth", 1);
        open();
        emptyBasket(page.bucket);
    }

    function cleanup() {
        if (app.stack.depth > 1)
            close();
        resize(test.width, test.height);
        Theme.changeDarkMode(false);
    }

    function card(i) {
        const slot = findChild(page, "node" + (i ?? 0));
        verify(slot && slot.item, "node " + (i ?? 0));
        return slot.item;
    }

    function moduleId(name) {
        const e = model.moduleEntries.find(m => m.n === name);
        verify(e, name);
        return e.k;
    }

    // Opens the chooser of the card, ticks the modules (clicking a ticked one again unticks
    // it) and presses OK.
    function choose(group, ids) {
        mouseClick(named(group, "addConditions"));
        const list = inOverlay(i => i.objectName === "moduleList");
        verify(list, "the chooser is open");
        for (const id of ids) {
            let row = null;
            tryVerify(() => {
                row = findChild(list, "module_" + id);
                if (!row)
                    list.positionViewAtIndex(model.moduleEntries.findIndex(m => m.k === id), ListView.Center);
                return row !== null;
            });
            mouseClick(row);
        }
        const ok = inOverlay(i => i.text === "OK" || i.text === "确定");
        verify(ok, "the OK button");
        mouseClick(ok);
        tryVerify(() => inOverlay(i => i.objectName === "moduleList") === null);
    }

    // The count text of the first basket's row, empty while there is none.
    function basketCount() {
        const row = findChild(page.bucket, "basket0");
        const label = row ? findChild(row, "count") : null;
        return label ? label.text : "";
    }

    function tree() {
        return JSON.parse(model.treeText());
    }

    function test_groupCard() {
        compare(page.pageTitle, "🚧 号码过滤 - 排列3");
        verify(findChild(page, "sourceHeader"), "step 1 of 排列3 is its number pad");
        const group = card(0);
        compare(named(group, "groupTitle").text, "空白分组(0)");
        mouseClick(named(group, "groupHeader"));
        verify(named(group, "emptyGroup").visible);
        const a = model.moduleEntries[0].k, b = model.moduleEntries[1].k, c = model.moduleEntries[2].k;
        choose(group, [a, b, c, a, a]);
        compare(tree().p[0].p.map(n => n.m), [b, c, a]);
        compare(named(group, "groupTitle").text, "空白分组(3)");

        const wjh = moduleId("位积和");
        choose(group, [wjh]);
        const added = tree().p[0].p[3];
        compare(JSON.stringify(added.p), '{"n":0,"x":0}');
        compare(added.i.t, "位积和");

        mouseClick(named(group, "toleranceButton"));
        group.card.onErrorChanged(0, true);
        group.card.onErrorChanged(3, true);
        const range = named(group, "groupRange");
        compare(range.texts, ["0", "1", "2"]);
        const all = findChild(range.parent, "allButton");
        tryVerify(() => all.visible && all.mapToItem(group, 0, 0).y >= named(group, "groupHeader").height, 5000, "the line under the header");
        mouseClick(all);
        compare(named(group, "groupRange").texts, ["0", "1", "2", "3", "4"]);
        mouseClick(named(group, "allButton"));
        compare(named(group, "groupRange").texts, ["0"]);
        mouseClick(named(group, "allButton"));
        named(group, "groupRange").maxBox.activated(2);
        compare(JSON.stringify(tree().p[0].e), '{"r":{"n":0,"x":2},"c":true}');

        group.rename();
        const field = inOverlay(i => i instanceof TextField);
        verify(field, "the rename dialog");
        field.text = "";
        keyClick(Qt.Key_Return);
        tryVerify(() => inOverlay(i => i instanceof TextField) === null, 5000, "the rename dialog has closed");
        tryCompare(named(group, "groupTitle"), "text", "空白分组(4)");
        compare(tree().p[0].i.t, "空白分组");

        group.askDelete();
        const cancel = inOverlay(i => i.objectName === "cancelDelete");
        verify(cancel);
        mouseClick(cancel);
        tryVerify(() => inOverlay(i => i.objectName === "deleteGroupDialog") === null);
        compare(model.count, 1);
        shots("filter-group");
    }

    // The 1000 codes 000-999 through a plain group with 位积和 20~30, then with a free pick.
    function test_runOverAllCodes() {
        const codes = [];
        for (let i = 0; i < 1000; ++i)
            codes.push(String(i).padStart(3, "0"));
        const path = TestHooks.scratchDir() + "/all1000.txt";
        verify(TestHooks.writeFile(path, codes.join("\n") + "\n"));
        model.controller.openFile(path);
        tryCompare(page.bucket.model, "count", 1);
        tryVerify(() => basketCount() === "1000 行", 10000, "1000 行");

        const group = card(0);
        choose(group, [moduleId("位积和")]);
        const line = named(group, "condition0");
        const dropdown = findChild(line, "minBox").parent;
        dropdown.minBox.activated(dropdown.minBox.find("20"));
        dropdown.maxBox.activated(dropdown.maxBox.find("30"));
        compare(JSON.stringify(tree().p[0].p[0].p), '{"n":20,"x":30}');
        mouseClick(named(page, "runButton"));
        tryVerify(() => !model.running, 15000);
        tryVerify(() => basketCount() === "355 行「35.50%」", 10000, "355 行「35.50%」");
        tryVerify(() => {
            const caption = findChild(page.bucket, "caption");
            return caption !== null && caption.plain.indexOf("(共 355 行)") >= 0;
        }, 10000, "the viewer shows the 355 codes");

        page.filterModel.addGroup("zyxz");
        tryVerify(() => findChild(page, "step_zyxz") !== null);
        compare(JSON.stringify(tree().p[1].p), '{"n":1,"x":9}');
        keyClick(Qt.Key_Return, Qt.ControlModifier);
        tryVerify(() => model.running === false && model.resultCount === 9, 15000);
        tryVerify(() => basketCount() === "9 行「2.54%」", 10000, "9 行「2.54%」");
        shots("filter-run");

        // Closed and opened again: the same tree.
        const before = model.treeText();
        close();
        open();
        compare(model.treeText(), before);

        // Named after the run's issue: the next one after the shipped draws, which the opened
        // page's issue chooser gives it once its reply has come.
        tryCompare(model, "ss", 2026217, 10000);
        page.save();
        const field = inOverlay(i => i instanceof TextField);
        verify(field, "the save dialog");
        compare(field.text, "2026217_新条件1");
        keyClick(Qt.Key_Return);
        tryCompare(test, "snack", "2026217_新条件1 过滤设置保存完毕!", 10000);

        // 清空, then the saved set loaded from the saved-sets page: the same tree again.
        tryVerify(() => inOverlay(i => i instanceof TextField) === null, 5000, "the save dialog has closed");
        mouseClick(named(page, "clearButton"));
        clickPopupButton("okButton");
        compare(model.count, 0, "the tree is empty");
        const filter = page;
        mouseClick(named(page, "savedSetsButton"));
        tryVerify(() => page !== filter && page.templates && page.templates.loaded && !page.templates.busy, 10000);
        tryCompare(app.stack, "busy", false);
        tryVerify(() => page._laidOut);
        let saved = null;
        tryVerify(() => {
            for (let i = 0; i < page.templates.count && saved === null; ++i) {
                const row = findChild(page.list, "savedSet" + i);
                if (row && findChild(row, "title").text.endsWith("2026217_新条件1"))
                    saved = row;
            }
            return saved !== null;
        }, 5000, "the saved set is listed");
        mouseClick(saved);
        tryVerify(() => page === filter, 5000, "back on the filter page");
        tryCompare(model, "ready", true);
        compare(JSON.parse(model.treeText()), JSON.parse(before));
    }
    readonly property string snack: snackText()

    // A tree of one group keeping the codes whose sum is one of `sums`.
    function sumTree(sums) {
        return {
            "m": "",
            "p": [{
                    "m": "",
                    "p": [{
                            "m": "hz",
                            "p": {
                                "v": sums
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
        };
    }

    // The viewer shows the step of `rows` codes.
    function viewerShows(rows) {
        tryVerify(() => {
            const caption = findChild(page.bucket, "caption");
            return caption !== null && caption.plain.indexOf("(共 " + rows + " 行)") >= 0;
        }, 10000, "the viewer shows the " + rows + " codes");
    }

    // At 1436 × 872, after runs in step 3 and with the column scrolled to its end: undo and redo
    // leave the toolbar where it was under the pointer. The new step's viewer keeps the shown
    // one's height until its codes come, so the column never shrinks and scrolls back to its
    // top; also where every step shown so far came with a run's reply (a basket that the pad's
    // ticket began on a page opened on an empty basket), whose viewer asked for nothing.
    function test_undoAfterARunKeepsTheToolbar_data() {
        return [
            { tag: "one run over a file", file: true, runs: [[10, 11, 12, 13, 14, 15, 16, 17]], counts: [1000, 560] },
            { tag: "two runs over the pad's ticket", file: false, runs: [[10, 11, 12, 13, 14, 15, 16, 17], [10, 11, 12]], counts: [560, 205] }
        ];
    }

    function test_undoAfterARunKeepsTheToolbar(data) {
        resize(1436, 872);
        if (data.file) {
            const codes = [];
            for (let i = 0; i < 1000; ++i)
                codes.push(String(i).padStart(3, "0"));
            const path = TestHooks.scratchDir() + "/undo1000.txt";
            verify(TestHooks.writeFile(path, codes.join("\n") + "\n"));
            model.controller.openFile(path);
            tryCompare(page.bucket.model, "count", 1);
            tryVerify(() => basketCount() === "1000 行", 10000, "1000 行");
        } else {
            // Opened again on the empty basket: no viewer of this page has asked for codes.
            close();
            open();
            // The run takes the issue that the opened page's chooser gives it once its reply
            // has come.
            tryCompare(model, "ss", 2026217, 10000);
            const step1 = findChild(page, "step1");
            tryVerify(() => step1.item && step1.item.selection && step1.item.selection.ready, 10000, "the pad");
            mouseClick(findChild(step1.item, "selectAllAction"));
            compare(model.co, "0123456789,0123456789,0123456789");
        }
        // `counts` ends with the step of each run.
        const after = data.counts.slice(-data.runs.length);
        for (let i = 0; i < data.runs.length; ++i) {
            model.loadTree(sumTree(data.runs[i]));
            tryVerify(() => named(page, "runButton").visible);
            const run = laidOut(named(page, "runButton"));
            const at = run.mapToItem(null, run.width / 2, run.height / 2);
            verify(at.x > 0 && at.y > 0 && at.x < app.width && at.y < app.height, "the run button in sight");
            mouseClick(run);
            tryVerify(() => !model.running && page.bucket.model.currentCount === after[i], 15000, "run " + i);
            viewerShows(after[i]);
        }
        const [source, last] = data.counts.slice(-2);
        const undo = laidOut(named(page.bucket, "undo"));
        let column = undo.parent;
        while (column && !(column instanceof Flickable && column.contentHeight > column.height))
            column = column.parent;
        verify(column, "the column scrolls");
        column.contentY = column.contentHeight - column.height;
        laidOut(undo);
        const at = () => undo.mapToItem(null, 0, 0);
        const before = at();
        mouseClick(undo);
        tryVerify(() => page.bucket.model.currentCount === source && !page.bucket.model.busy, 10000, "undone");
        viewerShows(source);
        laidOut(undo);
        compare([at().x, at().y], [before.x, before.y], "the undo button stays under the pointer");
        mouseClick(named(page.bucket, "redo"));
        tryVerify(() => page.bucket.model.currentCount === last && !page.bucket.model.busy, 10000, "redone");
        viewerShows(last);
        laidOut(undo);
        compare([at().x, at().y], [before.x, before.y], "the undo button stays after redo");
    }

    // A step's node crosses to QML and back as JSON text: the members of an edit keep the
    // order the line wrote them in, in the tree and in the run's body.
    function test_stepEditKeepsMemberOrder() {
        model.addGroup("zyxz");
        let step = null;
        tryVerify(() => (step = findChild(page, "step_zyxz")) !== null);
        const node = step.node;
        compare(Object.keys(node), ["m", "p", "i"]);
        node.p = { "x": 9, "n": 1 };
        step.report(node);
        compare(JSON.stringify(tree().p[1].p), '{"x":9,"n":1}');
        const body = model.filterParams();
        // The body that a run sends.
        verify(body.indexOf('{"m":"zyxz","p":{"x":9,"n":1}') >= 0, body);
    }

    // At 1440 × 900: the "+" menu ends under its button, 8 px or more inside the window; undo
    // and redo in step 3 leave the toolbar where it was under the pointer; the run button shows
    // its shortcut and no tip; the check page's column is centred.
    function test_desktopPlacement() {
        resize(1440, 900);
        const add = named(page, "addButton");
        mouseClick(add);
        let item = null;
        tryVerify(() => (item = inOverlay(i => i.objectName && i.objectName.startsWith("add_"))) !== null);
        const menu = popupOf(item);
        waitOpened(menu, "the add menu");
        const right = menu.mapToItem(null, menu.width, 0).x;
        verify(right <= app.Window.window.width - 8, "ends " + (app.Window.window.width - right) + " px inside");
        verify(Math.abs(right - add.mapToItem(null, add.width, 0).x) <= 8.5, "under the button's right edge");
        keyClick(Qt.Key_Escape);
        waitGone(menu, "the add menu");

        compare(named(page, "runShortcut").text, "Ctrl+Enter");
        const run = named(page, "runButton");
        verify(!run.ToolTip.visible);

        // Two pasted steps, then undo and redo.
        Platform.setClipboardText(Array.from({ length: 200 }, (_, i) => String(i).padStart(3, "0")).join("\n"));
        page.bucket.pasteCodes();
        tryVerify(() => page.bucket.model.hasCurrent && !page.bucket.model.busy, 10000);
        Platform.setClipboardText(Array.from({ length: 300 }, (_, i) => String(i).padStart(3, "0")).join("\n"));
        const first = page.bucket.model.key;
        page.bucket.pasteCodes();
        tryVerify(() => page.bucket.model.key !== first && !page.bucket.model.busy, 10000);
        const undo = named(page.bucket, "undo");
        laidOut(undo);
        // The column scrolled to its end, where a shorter content would pull it back.
        let column = undo.parent;
        while (column && !(column instanceof Flickable && column.contentHeight > column.height))
            column = column.parent;
        if (column) {
            column.contentY = column.contentHeight - column.height;
            laidOut(undo);
        }
        const at = () => undo.mapToItem(null, 0, 0);
        const before = at();
        mouseClick(undo);
        tryVerify(() => page.bucket.model.key === first && !page.bucket.model.busy, 10000, "undone");
        laidOut(undo);
        compare([at().x, at().y], [before.x, before.y], "the undo button stays under the pointer");
        mouseClick(named(page.bucket, "redo"));
        tryVerify(() => page.bucket.model.key !== first && !page.bucket.model.busy, 10000, "redone");
        laidOut(undo);
        compare([at().x, at().y], [before.x, before.y], "the undo button stays after redo");

        Helpers.host.pushPage(Qt.resolvedUrl("../qml/filter/DebugPage.qml"), { game: 4, name: "示例" });
        tryCompare(app.stack, "busy", false);
        const check = named(app.stack.currentItem, "checkColumn");
        laidOut(check);
        const left = check.mapToItem(app, 0, 0).x;
        const rightGap = app.width - (left + check.width);
        verify(Math.abs(left - rightGap) <= 1, "side gaps " + left + " and " + rightGap);
        Router.pop();
        tryCompare(app.stack, "busy", false);
    }

    // While its lines scroll under step 2's pinned bar, the group's header stays just below
    // that bar, and the card's end pushes it up.
    function test_groupHeaderIsPinned() {
        const ids = model.moduleEntries.slice(0, 30).map(m => m.k);
        card(0).card.addNewModule(ids);
        tryCompare(card(0).card, "count", 30);
        const flick = named(page, "steps");
        const bar = named(page, "stepHeader");
        const header = named(card(0), "groupHeader");
        const top = () => header.mapToItem(flick, 0, 0).y;
        const barBottom = () => bar.mapToItem(flick, 0, bar.height).y;
        const cardTop = card(0).mapToItem(flick.contentItem, 0, 0).y;
        flick.contentY = cardTop;
        tryVerify(() => Math.abs(top() - barBottom()) < 1, 2000, "pinned under the bar: " + top() + " vs " + barBottom());
        mouseClick(header);
        tryCompare(card(0).card, "expanded", false);
        mouseClick(named(card(0), "groupHeader"));
        tryCompare(card(0).card, "expanded", true);

        flick.contentY = cardTop + card(0).height - header.height / 2 - bar.height;
        const cardBottom = card(0).mapToItem(flick, 0, card(0).height).y;
        tryVerify(() => Math.abs(top() + header.height - cardBottom) < 1, 5000, "held inside its card");
        flick.contentY = 0;
        tryVerify(() => Math.abs(top() - card(0).mapToItem(flick, 0, 0).y) < 1, 5000, "in place at the top");
    }

    // At 800 × 600, in both themes, with a basket of 100 pages shown on its second: the pager's
    // buttons lie whole inside the window and the viewer, with the column scrolled to them, and
    // beside them the caption is whole (the page-size box takes the room of its longest size).
    function test_pagerFitsTheSmallWindow() {
        resize(800, 600);
        const codes = [];
        for (let i = 0; i < 1000; ++i)
            codes.push(String(i).padStart(3, "0"));
        const path = TestHooks.scratchDir() + "/pager1000.txt";
        verify(TestHooks.writeFile(path, codes.join("\n") + "\n"));
        model.controller.openFile(path);
        viewerShows(1000);
        const pager = findChild(page.bucket, "pager");
        mouseClick(laidOut(named(pager, "nextPage")));
        tryVerify(() => findChild(page.bucket, "caption").plain.indexOf("第11~20 行") === 0, 10000, "the second page");
        const next = laidOut(named(pager, "nextPage"));
        let column = next.parent;
        while (column && !(column instanceof Flickable && column.contentHeight > column.height))
            column = column.parent;
        if (column)
            column.contentY = Math.min(column.contentHeight - column.height,
                                       Math.max(0, next.mapToItem(column.contentItem, 0, 0).y - 100));
        const window = app.Window.window;
        for (const dark of [false, true]) {
            Theme.changeDarkMode(dark);
            const viewer = page.bucket.viewer;
            for (const name of ["previousPage", "nextPage", "caption"]) {
                const item = laidOut(named(pager, name));
                verify(item.visible && item.width > 0, name + " is shown");
                const r = item.mapToItem(null, 0, 0, item.width, item.height);
                verify(r.x >= 0 && r.y >= 0 && r.x + r.width <= window.width && r.y + r.height <= window.height,
                       name + " inside the window: " + JSON.stringify(r));
                const v = item.mapToItem(viewer, 0, 0, item.width, item.height);
                verify(v.x >= 0 && v.x + v.width <= viewer.width, name + " inside the viewer: " + JSON.stringify(v));
            }
            const previous = named(pager, "previousPage"), caption = named(pager, "caption");
            verify(caption.mapToItem(previous, caption.width, 0).x <= 0, "the caption ends before the buttons");
            verify(!caption.truncated, "the caption is whole: " + caption.plain);
            shot("filter-pager-800-" + (dark ? "dark" : "light"));
        }
        Theme.changeDarkMode(false);
    }

    function test_layoutFollowsTheWidth_data() {
        return [
            { tag: "719: one column", width: 719, wide: false },
            { tag: "720: two columns", width: 720, wide: true }
        ];
    }
    function test_layoutFollowsTheWidth(data) {
        const before = model;
        model.addGroup("zyxz");
        const text = model.treeText();
        resize(data.width, 700);
        compare(page.wide, data.wide);
        compare(model.narrow, !data.wide);
        compare(named(page, "narrowTitle").visible, !data.wide);
        verify(model === before, "the page keeps its model");
        compare(model.treeText(), text);
        verify(page.bucket.model.controller === model.controller, "the basket keeps its link");
        shots("filter-layout", true);
    }

    // Both themes at 1440 × 900 and 800 × 600, or at the window's size when `here`.
    function shots(name, here) {
        if (TestHooks.screenshotDir === "")
            return;
        const window = app.Window.window;
        const back = [window.width, window.height];
        for (const size of here ? [back] : [[1440, 900], [800, 600]]) {
            resize(size[0], size[1]);
            mouseMove(app, app.width - 2, app.height - 2);
            shot(name + "-" + size[0] + "-light");
            Theme.changeDarkMode(true);
            shot(name + "-" + size[0] + "-dark");
            Theme.changeDarkMode(false);
        }
        resize(back[0], back[1]);
    }
}
