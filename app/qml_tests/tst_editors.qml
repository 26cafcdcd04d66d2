import QtQuick
import QtQuick.Controls
import QtTest
import Kelto.App
import Kelto.Testing

// The condition editors in the real window on the real server over the 排列三 history (game
// 4): the editor dialog (Cancel, OK, "默认设置", an editor without hooks), the group card's
// summaries, runs of the value-set, position and zone editors over the 1000 codes 000-999,
// the range editor's suggested range, and the history check of unconfirmed values in its own
// window.
TestKit {
    id: test

    name: "Editors"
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

    function open() {
        Router.push("/filter", code);
        tryCompare(app.stack, "busy", false);
        tryVerify(() => model && model.ready && model.groupEntries.length > 0, 10000);
    }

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
        const dialog = advDialog();
        if (dialog)
            dialog.close();
        tryVerify(() => advDialog() === null);
        if (app.stack.depth > 1) {
            const popped = page;
            Router.pop();
            tryCompare(app.stack, "depth", 1);
            // The popped page stores its tree when it is deleted, after the transition: that
            // write must come before the next test's clearing of the key.
            waitDeleted(popped, "the popped page");
        }
        tryCompare(app.stack, "busy", false);
        Theme.changeDarkMode(false);
    }

    function group() {
        const slot = findChild(page, "node0");
        verify(slot && slot.item, "the first group");
        return slot.item;
    }

    function moduleId(name) {
        const e = model.moduleEntries.find(m => m.n === name);
        verify(e, name);
        return e.k;
    }

    function tree() {
        return JSON.parse(model.treeText());
    }

    // The first condition of the first group, `name` added.
    function add(name) {
        group().card.addNewModule([moduleId(name)]);
        tryVerify(() => named(group(), "condition0") !== null);
        return named(group(), "condition0");
    }

    function summary(index) {
        return named(named(group(), "condition" + (index ?? 0)), "summary").text;
    }

    function advDialog() {
        const slot = findChild(page, "node0");
        const dialog = slot && slot.item ? slot.item.editorDialog : null;
        return dialog && dialog.visible ? dialog : null;
    }

    // Opens the editor of condition `index` and gives the dialog, its body and the editor.
    // Condition line `index` once its body is loaded (when its kind is known) and it is placed
    // below the group's header (at the next frame), where a click reaches it.
    function placedLine(index) {
        const line = named(group(), "condition" + index);
        tryVerify(() => findChild(line, "editButton") !== null, 10000, "editButton");
        const header = named(group(), "groupHeader");
        tryVerify(() => line.mapToItem(header, 0, 0).y >= header.height, 5000, "the line is below the header");
        return line;
    }

    function edit(index) {
        mouseClick(findChild(placedLine(index ?? 0), "editButton"));
        tryVerify(() => advDialog() !== null && advDialog().opened);
        const dialog = advDialog();
        tryVerify(() => dialog.config !== null && dialog.config.editor !== null);
        return { dialog: dialog, config: dialog.config, editor: dialog.config.editor };
    }

    function press(dialog, button) {
        mouseClick(named(dialog.footer, button));
        tryVerify(() => advDialog() === null);
    }

    function chip(item, label) {
        const c = named(item, "chip_" + label);
        verify(c, "chip " + label);
        return c;
    }

    function all1000() {
        const codes = [];
        for (let i = 0; i < 1000; ++i)
            codes.push(String(i).padStart(3, "0"));
        const path = TestHooks.scratchDir() + "/editors1000.txt";
        verify(TestHooks.writeFile(path, codes.join("\n") + "\n"));
        model.controller.openFile(path);
        tryCompare(page.bucket.model, "count", 1);
        tryVerify(() => basketCount() === "1000 行", 10000, "1000 行");
    }

    function basketCount() {
        const row = findChild(page.bucket, "basket0");
        const label = row ? findChild(row, "count") : null;
        return label ? label.text : "";
    }

    function run(expected) {
        mouseClick(named(page, "runButton"));
        tryVerify(() => !model.running, 15000);
        tryVerify(() => basketCount() === expected, 10000, expected);
    }

    function test_dialogCancelOkDefaults() {
        add("号码和值");
        compare(summary(), "未设置条件");

        // Cancel after changes: the node and its line as they were.
        let e = edit();
        compare(e.dialog.title, "号码和值");
        mouseClick(chip(e.editor, "10"));
        mouseClick(chip(e.editor, "11"));
        compare(JSON.stringify(e.editor.controller.contract.read()), '{"d":false,"v":[10,11]}');
        press(e.dialog, "cancelButton");
        compare(tree().p[0].p[0].p, null);
        compare(summary(), "未设置条件");

        // OK on a node never edited: the editor's zero form.
        e = edit();
        compare(e.editor.controller.checks.filter(c => c).length, 0);
        press(e.dialog, "okButton");
        compare(JSON.stringify(tree().p[0].p[0].p), '{"v":[],"d":false}');
        compare(summary(), "保留|");

        // Picks by keyboard: Space on a focused chip, Enter is OK.
        e = edit();
        chip(e.editor, "3").forceActiveFocus();
        keyClick(Qt.Key_Space);
        keyClick(Qt.Key_Tab);
        keyClick(Qt.Key_Space);
        keyClick(Qt.Key_Return);
        tryVerify(() => advDialog() === null);
        compare(summary(), "保留|3,4");

        // "默认设置" then Cancel changes nothing; Esc is Cancel.
        e = edit();
        mouseClick(named(e.config, "defaultsButton"));
        compare(e.editor.controller.checks.filter(c => c).length, 0);
        keyClick(Qt.Key_Escape);
        tryVerify(() => advDialog() === null);
        compare(JSON.stringify(tree().p[0].p[0].p), '{"v":[3,4],"d":false}');
        compare(summary(), "保留|3,4");

        // Reopened: the stored values again.
        e = edit();
        verify(e.editor.controller.checks[3] && e.editor.controller.checks[4]);
        shots("editor-value-set");
        press(e.dialog, "cancelButton");
    }

    Component {
        id: contractComponent
        ParamsController {}
    }
    Component {
        id: dialogComponent
        FilterAdvDialog {}
    }

    function closeBox(text) {
        let box = null;
        tryVerify(() => (box = inOverlay(i => i.text === text && i.visible)) !== null, 5000, text);
        const close = inOverlay(i => i instanceof Button && i.text === "关闭");
        verify(close, "the box's close button");
        mouseClick(close);
        tryVerify(() => inOverlay(i => i.text === text && i.visible) === null);
    }

    function test_editorWithoutHooks() {
        const contract = createTemporaryObject(contractComponent, test);
        contract.node = { "m": "hz", "p": { "v": [1], "d": false }, "i": { "t": "号码和值" } };
        const dialog = createTemporaryObject(dialogComponent, app, {
            widget: Qt.resolvedUrl("NoHooksEditor.qml"),
            contract: contract,
            title: "号码和值"
        });
        let results = 0;
        contract.result.connect(() => ++results);
        dialog.open();
        tryVerify(() => dialog.opened && dialog.config !== null);
        mouseClick(named(dialog.config, "historyButton"));
        closeBox("🚧 暂不支持");
        mouseClick(named(dialog.config, "defaultsButton"));
        closeBox("🚧 暂不支持");
        mouseClick(named(dialog.footer, "okButton"));
        tryVerify(() => !dialog.visible);
        compare(results, 0);
    }

    function test_unknownAndMissingEditors() {
        const card = group().card;
        card.addNewModule(["#gone"]);
        tryVerify(() => findChild(group(), "unknownCondition") !== null);
        compare(named(group(), "unknownCondition").text, "💥未知条件💥");
        compare(ModuleRegistry.editor(4, "#gone").notice, "💥未知条件💥");
        const bare = model.moduleEntries.find(m => ModuleRegistry.editor(4, m.k).notice === "暂时无设置界面");
        if (bare) {
            card.addNewModule([bare.k]);
            tryVerify(() => findChild(group(), "condition1") !== null);
            mouseClick(named(placedLine(1), "editButton"));
            closeBox("暂时无设置界面");
            verify(advDialog() === null, "no editor opens");
        }
    }

    function test_valueSetRun() {
        all1000();
        add("号码和值");
        const e = edit();
        for (let v = 10; v <= 17; ++v)
            mouseClick(chip(e.editor, String(v)));
        press(e.dialog, "okButton");
        compare(summary(), "保留|10,11,12,13,14,15,16,17");
        run("560 行「56.00%」");
    }

    function test_positionRun() {
        all1000();
        add("号码匹配 - 定位");
        const e = edit();
        const balls = [9, 5, 3];
        for (let p = 0; p < 3; ++p) {
            const row = named(e.editor, "position" + p);
            mouseClick(named(row, "ball" + balls[p]));
        }
        const range = named(e.editor, "hitRange");
        range.minField.text = "3";
        range.minField.textEdited();
        range.maxField.text = "3";
        range.maxField.textEdited();
        shots("editor-position");
        press(e.dialog, "okButton");
        compare(summary(), "保留|9,5,3|3~3");
        run("1 行「0.10%」");
        tryVerify(() => {
            const caption = findChild(page.bucket, "caption");
            return caption !== null && caption.plain.indexOf("(共 1 行)") >= 0;
        }, 10000, "the viewer shows the one code");
        tryVerify(() => all(page.bucket, "code").some(i => i.text.indexOf("953") >= 0), 10000, "953 is the one code");
    }

    function test_zoneRun() {
        all1000();
        add("区间范围");
        const e = edit();
        verify(chip(e.editor, "3分区").chosen, "the first scheme shows");
        mouseClick(chip(e.editor, "000 ~ 332"));
        mouseClick(chip(e.editor, "666 ~ 999"));
        shots("editor-zone");
        press(e.dialog, "okButton");
        compare(summary(), "保留| 3分区 [000 ~ 332,666 ~ 999]");
        run("667 行「66.70%」");
    }

    // The omission's suggested range reaches the longest omission a class can have, so the
    // untouched condition keeps every code whatever the draws.
    function test_rangeOpensAtSuggestedRange() {
        all1000();
        add("遗漏 - 直选");
        const e = edit();
        const range = named(e.editor, "range");
        compare(range.minField.text, "0");
        compare(range.maxField.text, "4294967295");
        range.maxField.text = "5";
        range.maxField.textEdited();
        mouseClick(named(e.config, "defaultsButton"));
        tryVerify(() => named(e.editor, "range") !== range);
        compare(named(e.editor, "range").maxField.text, "4294967295");
        shots("editor-omission-default");
        press(e.dialog, "okButton");
        compare(JSON.stringify(tree().p[0].p[0].p), '{"v":{"n":0,"x":4294967295},"d":false}');
        run("1000 行「100.00%」");
    }

    // Keys into a field one at a time, after selecting its text.
    function typeKeys(field, text) {
        field.forceActiveFocus();
        field.selectAll();
        for (const c of text)
            keyClick(c);
    }

    // Typing moves only the field typed in; OK takes the bounds in order.
    function test_rangeOrderedWhenEditingEnds() {
        add("遗漏 - 直选");
        let e = edit();
        let range = named(e.editor, "range");
        typeKeys(range.minField, "90");
        typeKeys(range.maxField, "1");
        compare(range.minField.text + "~" + range.maxField.text, "90~1");
        for (const c of "30")
            keyClick(c);
        compare(range.minField.text + "~" + range.maxField.text, "90~130");
        press(e.dialog, "okButton");
        compare(JSON.stringify(tree().p[0].p[0].p.v), '{"n":90,"x":130}');

        e = edit();
        range = named(e.editor, "range");
        typeKeys(range.minField, "130");
        typeKeys(range.maxField, "90");
        compare(range.minField.text + "~" + range.maxField.text, "130~90");
        press(e.dialog, "okButton");
        compare(JSON.stringify(tree().p[0].p[0].p.v), '{"n":90,"x":130}');
    }

    // "走势图": the game's chart menu in a sheet from the bottom edge; Esc closes it.
    function test_chartSheet() {
        add("号码和值");
        const e = edit();
        mouseClick(named(e.config, "chartButton"));
        let title = null;
        tryVerify(() => (title = inOverlay(i => i.objectName === "chartDrawerTitle")) !== null);
        compare(title.title, "排列3 - 走势图");
        const sheet = inOverlay(i => i.objectName === "chartSheet") ?? title.parent;
        verify(sheet, "the sheet");
        keyClick(Qt.Key_Escape);
        tryVerify(() => inOverlay(i => i.objectName === "chartDrawerTitle") === null, 5000, "the sheet has closed");
        verify(advDialog() !== null, "the editor stays open");
        press(e.dialog, "cancelButton");
    }

    function plain(text) {
        return text.replace(/<[^>]*>/g, "").replace(/&nbsp;/g, " ");
    }

    function verdict(view, title) {
        const stack = [view];
        while (stack.length > 0) {
            const it = stack.pop();
            if (it.objectName === "verdict_" + title && it.visible)
                return it;
            for (let i = 0; i < it.children.length; ++i)
                stack.push(it.children[i]);
        }
        return null;
    }

    function test_historyCheckOfUnconfirmedValues() {
        add("号码和值");
        const e = edit();
        mouseClick(chip(e.editor, "17"));
        mouseClick(named(e.config, "historyButton"));
        tryVerify(() => e.config.checkWindow !== null);
        const window = e.config.checkWindow;
        tryVerify(() => window.visible);
        const check = window.page;
        compare(check.title, "🚧 单注校验 - 号码和值");
        compare(JSON.stringify(check.tree.p.map(n => [n.m, n.p])), '[["' + moduleId("号码和值") + '",{"d":false,"v":[17]}]]');
        verify(check.tree.e === undefined, "the group has no tolerance");
        check.issues.model.addIssue(2026216);
        tryCompare(check.field, "text", "953");
        check.run();
        tryVerify(() => check.check.hasResult && !check.check.busy, 10000);
        // The rows are made again when the tree unfolds: the line is looked up each time.
        const nodeLine = () => {
            const row = verdict(check.treeView, "号码和值");
            const label = row ? findChild(row, "nodeLine") : null;
            return label ? plain(label.text) : "";
        };
        tryVerify(() => nodeLine() === "号码和值 = 17", 10000, "the draw's value shows");
        compare(findChild(verdict(check.treeView, "号码和值"), "verdictMark").tip, "保留");
        window.close();
        tryVerify(() => !window.visible);
        press(e.dialog, "cancelButton");
        compare(tree().p[0].p[0].p, null);
        compare(summary(), "未设置条件");
    }

    function shots(name) {
        if (TestHooks.screenshotDir === "")
            return;
        shot(name + "-light");
        Theme.changeDarkMode(true);
        shot(name + "-dark");
        Theme.changeDarkMode(false);
    }
}
