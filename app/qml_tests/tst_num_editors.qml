import QtQuick
import QtQuick.Controls
import QtTest
import Kelto.App
import Kelto.Testing

// The number games' own condition editors in the real window on the real server over
// data/draws: past-draw filter, ratio and shape over the 1000 codes of 排列三 (game 4), number
// matching over the 30 latest 大乐透 draws (game 3), the position sum over the 30 latest 七星彩
// draws (game 10), the position checker's quick picks, the formula's trial run, and
// "默认设置" followed by Cancel.
TestKit {
    id: test

    name: "NumEditors"
    width: 1000
    height: 800

    AppRoot {
        id: app
        width: test.width
        height: test.height
    }

    property Item page: app.stack.currentItem
    property FilterModel model: page && page.filterModel ? page.filterModel : null

    function open(game) {
        TestHooks.clearKey("f_ID." + game);
        idle();
        Router.push("/filter", { "lt": game, "i": 0, "c": "" });
        tryCompare(app.stack, "busy", false);
        tryVerify(() => model && model.ready && model.groupEntries.length > 0, 10000);
        emptyBasket(page.bucket);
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
        const dialog = advDialog();
        if (dialog)
            dialog.close();
        tryVerify(() => advDialog() === null);
        const left = pagesAbove();
        if (app.stack.depth > 1) {
            Router.pop();
            tryCompare(app.stack, "depth", 1);
        }
        tryCompare(app.stack, "busy", false);
        waitDeleted(left, "the popped pages");
        Theme.changeDarkMode(false);
    }

    function group() {
        const slot = findChild(page, "node0");
        verify(slot && slot.item, "the first group");
        return slot.item;
    }

    function tree() {
        return JSON.parse(model.treeText());
    }

    function add(name) {
        const e = model.moduleEntries.find(m => m.n === name);
        verify(e, name);
        group().card.addNewModule([e.k]);
        tryVerify(() => findChild(group(), "condition0") !== null);
    }

    function summary() {
        return named(named(group(), "condition0"), "summary").text;
    }

    function advDialog() {
        const slot = page ? findChild(page, "node0") : null;
        const dialog = slot && slot.item ? slot.item.editorDialog : null;
        return dialog && dialog.visible ? dialog : null;
    }

    function edit() {
        const line = named(group(), "condition0");
        tryVerify(() => findChild(line, "editButton") !== null, 10000, "editButton");
        mouseClick(findChild(line, "editButton"));
        tryVerify(() => advDialog() !== null && advDialog().opened);
        const dialog = advDialog();
        tryVerify(() => dialog.config !== null && dialog.config.editor !== null);
        return { dialog: dialog, config: dialog.config, editor: dialog.config.editor };
    }

    function press(dialog, button) {
        mouseClick(named(dialog.footer, button));
        tryVerify(() => advDialog() === null);
    }

    // Scrolls the dialog's body so that `item` shows, then clicks it: a click beside the dialog
    // would close it.
    function tap(item) {
        for (let f = item.parent; f; f = f.parent) {
            if (f instanceof Flickable && f.contentHeight > f.height) {
                const p = item.mapToItem(f.contentItem, 0, 0);
                f.contentY = Math.max(0, Math.min(f.contentHeight - f.height, p.y - 20));
                laidOut(item);
                break;
            }
        }
        mouseClick(item);
        return item;
    }

    function click(item, name) {
        return tap(named(item, name));
    }

    function keep(editor, deleting) {
        tap(named(named(editor, "keepDelete"), deleting ? "trueItem" : "falseItem"));
    }

    function basketCount() {
        const row = findChild(page.bucket, "basket0");
        const label = row ? findChild(row, "count") : null;
        return label ? label.text : "";
    }

    function openCodes(file, lines, count) {
        const path = TestHooks.scratchDir() + "/" + file;
        verify(TestHooks.writeFile(path, lines.join("\n") + "\n"));
        model.controller.openFile(path);
        tryCompare(page.bucket.model, "count", 1);
        tryVerify(() => basketCount() === count + " 行", 10000, count + " 行");
    }

    function all1000() {
        const codes = [];
        for (let i = 0; i < 1000; ++i)
            codes.push(String(i).padStart(3, "0"));
        openCodes("num1000.txt", codes, 1000);
    }

    // The latest `n` draws of a history file of data/draws, oldest first: {issue, numbers}.
    function latestDraws(file, n) {
        const url = Qt.resolvedUrl("../../data/draws/" + file).toString();
        const text = TestHooks.readFile(url.replace(/^file:\/\//, ""));
        verify(text.length > 0, file);
        const rows = text.trim().split("\n").slice(1).map(line => {
            const f = line.split(",");
            return { issue: Number(f[0]), numbers: f[2] };
        });
        return rows.slice(rows.length - n);
    }

    function run(expected) {
        mouseClick(named(page, "runButton"));
        tryVerify(() => !model.running, 15000);
        tryVerify(() => basketCount() === expected, 10000, expected + ", not " + basketCount());
    }

    function shots(name) {
        if (TestHooks.screenshotDir === "")
            return;
        shot(name + "-light");
        Theme.changeDarkMode(true);
        shot(name + "-dark");
        Theme.changeDarkMode(false);
    }

    function closeBox() {
        const close = inOverlay(i => i instanceof Button && i.text === "关闭" && i.visible);
        verify(close, "the box's close button");
        mouseClick(close);
        tryVerify(() => inOverlay(i => i instanceof Button && i.text === "关闭" && i.visible) === null);
    }

    function test_pastDrawsRun() {
        open("IdP3");
        all1000();
        add("开奖过滤");
        compare(summary(), "未设置条件");
        const e = edit();
        compare(named(e.editor, "queryPanel").query.summary, "最近 3 期");
        tap(named(named(e.editor, "counts"), "chip_3"));
        const range = named(e.editor, "drawRange");
        range.minField.text = "1";
        range.minField.textEdited();
        range.maxField.text = "3";
        range.maxField.textEdited();
        keep(e.editor, true);
        shots("editor-past-draws");
        press(e.dialog, "okButton");
        compare(summary(), "删除|最近 3 期、命中3、出现 1~3 期");
        run("997 行「99.70%」");
    }

    // "默认设置" changes only the editor's record: Cancel leaves the node as it was.
    function test_pastDrawDefaultsThenCancel() {
        open("IdP3");
        add("开奖过滤");
        let e = edit();
        tap(named(named(e.editor, "counts"), "chip_2"));
        press(e.dialog, "okButton");
        const stored = JSON.stringify(tree().p[0].p[0].p);
        verify(stored.indexOf('"v":[2]') >= 0, stored);
        e = edit();
        verify(e.editor.controller.check[2], "the stored count shows");
        tap(named(e.config, "defaultsButton"));
        tryVerify(() => !e.editor.controller.check[2]);
        compare(named(e.editor, "queryPanel").query.summary, "最近 3 期");
        press(e.dialog, "cancelButton");
        compare(JSON.stringify(tree().p[0].p[0].p), stored);
        compare(summary(), "保留|最近 3 期、命中2、出现 0~0 期");
    }

    function test_ratioAndShapeRuns_data() {
        return [
            { tag: "奇偶比例 0:3 and 3:0", name: "奇偶比例", rows: "250 行「25.00%」", summary: "保留|0:3,3:0",
              set: editor => {
                  tap(named(editor, "clearButton"));
                  tap(named(editor, "chip_0:3"));
                  tap(named(editor, "chip_3:0"));
              } },
            { tag: "奇偶形态 odd everywhere", name: "奇偶形态", rows: "125 行「12.50%」", summary: "保留|奇数,奇数,奇数",
              set: editor => {
                  for (let p = 0; p < 3; ++p) {
                      const box = named(editor, "shape" + p);
                      box.currentIndex = 1;
                      box.activated(1);
                  }
              } }
        ];
    }

    function test_ratioAndShapeRuns(data) {
        open("IdP3");
        all1000();
        add(data.name);
        const e = edit();
        data.set(e.editor);
        press(e.dialog, "okButton");
        compare(summary(), data.summary);
        run(data.rows);
    }

    function test_shapeChoiceByMouse() {
        open("IdP3");
        add("奇偶形态");
        const e = edit();
        const box = named(e.editor, "shape1");
        tap(box);
        tryVerify(() => box.popup.opened);
        const item = box.popup.contentItem.itemAtIndex(2);
        verify(item, "the third class");
        tap(item);
        tryVerify(() => !box.popup.visible);
        compare(e.editor.controller.value[1], 2);
        press(e.dialog, "okButton");
        compare(summary(), "保留|*,偶数,*");
    }

    function test_numberMatchRun() {
        open("IdDlt");
        const draws = latestDraws("dlt.csv", 30);
        compare(draws[0].issue, 2026066);
        compare(draws[29].issue, 2026095);
        openCodes("dlt30.txt", draws.map(d => d.numbers), 30);
        add("号码匹配");
        const e = edit();
        const front = named(e.editor, "numbersR");
        for (const n of [4, 6, 8, 10, 14])
            tap(named(front, "ball" + (n - 1)));
        const back = named(e.editor, "numbersB");
        for (const n of [4, 5])
            tap(named(back, "ball" + (n - 1)));
        tap(named(named(e.editor, "countsR"), "chip_5"));
        tap(named(named(e.editor, "countsB"), "chip_2"));
        keep(e.editor, true);
        // A zone button takes Space when focused: 全选 then 反选 of the back zone leave it empty,
        // and the numbers are chosen again.
        const buttons = named(e.editor, "zoneButtonsB");
        named(buttons, "selectAllButton").forceActiveFocus();
        keyClick(Qt.Key_Space);
        compare(e.editor.controller.checkCodeB.filter(f => f).length, 12);
        named(buttons, "invertButton").forceActiveFocus();
        keyClick(Qt.Key_Space);
        compare(e.editor.controller.checkCodeB.filter(f => f).length, 0);
        for (const n of [4, 5])
            tap(named(back, "ball" + (n - 1)));
        shots("editor-number-match");
        press(e.dialog, "okButton");
        compare(summary(), "删除|4,6,8,10,14+4,5|5+2");
        compare(JSON.stringify(tree().p[0].p[0].p), '{"v":{"r":[5],"b":[2]},"d":true,"c":{"r":[4,6,8,10,14],"b":[4,5]}}');
        run("29 行「96.67%」");
    }

    // An editor of a condition over all the numbers says that the back zone counts too.
    function test_editorTitleNamesTheBackZone_data() {
        return [
            { tag: "双色球 和值", game: "IdSsq", name: "和值", title: "和值（含蓝球）" },
            { tag: "双色球 奇号个数", game: "IdSsq", name: "奇号个数", title: "奇号个数（含蓝球）" },
            { tag: "大乐透 平均值", game: "IdDlt", name: "平均值", title: "平均值（含后区）" },
            { tag: "七乐彩 和值", game: "IdQlc", name: "和值", title: "和值" },
            { tag: "双色球 号码匹配", game: "IdSsq", name: "号码匹配", title: "号码匹配" }
        ];
    }
    function test_editorTitleNamesTheBackZone(data) {
        open(data.game);
        add(data.name);
        const e = edit();
        compare(e.dialog.title, data.title);
        if (data.tag === "双色球 和值")
            shots("editor-sum-back-zone");
    }

    // 号码匹配 with no number in a zone leaves that zone out of the match; with no number at all
    // the editor says so and keeps its dialog open.
    function test_numberMatchOneZone() {
        open("IdSsq");
        const draws = latestDraws("ssq.csv", 30);
        openCodes("ssq30.txt", draws.map(d => d.numbers), 30);
        add("号码匹配");
        const e = edit();
        const refusal = named(e.editor, "refusal");
        verify(refusal.visible, "the editor says what is missing");
        compare(refusal.text, "请选择要匹配的号码");
        mouseClick(named(e.dialog.footer, "okButton"));
        verify(advDialog() !== null, "OK is refused while no number is chosen");
        shots("editor-number-match-empty");
        compare(summary(), "未设置条件");

        const reds = [1, 4, 16, 22, 26, 31];
        for (const n of reds)
            tap(named(named(e.editor, "numbersR"), "ball" + (n - 1)));
        verify(!refusal.visible);
        verify(!named(e.editor, "countsB").enabled, "no hit count is asked of the blue zone");
        for (const c of ["0", "1"])
            tap(named(named(e.editor, "countsR"), "chip_" + c));
        shots("editor-number-match-red-only");
        press(e.dialog, "okButton");
        compare(summary(), "保留|1,4,16,22,26,31+|0,1+");
        const kept = draws.filter(d => d.numbers.split("+")[0].split(" ").filter(n => reds.includes(Number(n))).length <= 1).length;
        verify(kept > 0 && kept < 30, "the draws split: " + kept);
        mouseClick(named(page, "runButton"));
        tryVerify(() => !model.running, 15000);
        tryVerify(() => basketCount().startsWith(kept + " 行"), 10000, kept + " 行, not " + basketCount());
    }

    function test_positionSumRun() {
        open("IdQxc");
        const draws = latestDraws("qxc.csv", 30);
        // One ticket a line: the seventh number after "+" (a blank would make "12" two tickets).
        openCodes("qxc30.txt", draws.map(d => d.numbers.replace(/ (\d+)$/, "+$1")), 30);
        const expected = draws.filter(d => {
            const n = d.numbers.split(" ").map(Number);
            const s = n[0] + n[1] + n[2];
            return s >= 20 && s <= 27;
        }).length;
        add("和值 - 选位置");
        const e = edit();
        compare(JSON.stringify(e.editor.checker.model.value), "[1,2,3]");
        click(e.editor.checker, "pick_后3");
        compare(JSON.stringify(e.editor.controller.value), "[5,6,7]");
        click(e.editor.checker, "pick_前3");
        const range = named(e.editor, "sumRange");
        range.minField.text = "20";
        range.minField.textEdited();
        range.maxField.text = "27";
        range.maxField.textEdited();
        press(e.dialog, "okButton");
        compare(summary(), "保留|20~27[1,2,3]");
        run(expected + " 行「" + (expected * 100 / 30).toFixed(2) + "%」");
    }

    function test_positionCheckerPicks_data() {
        return [
            { tag: "dlt 后2", game: "IdDlt", steps: ["后2"], chosen: [6, 7] },
            { tag: "dlt 反", game: "IdDlt", steps: ["前5", "反"], chosen: [6, 7] },
            { tag: "kl8 前9", game: "IdKl8", steps: ["前9"], chosen: [1, 2, 3, 4, 5, 6, 7, 8, 9] },
            { tag: "ssq taps", game: "IdSsq", steps: ["清", "+4", "+1"], chosen: [2, 5] },
            { tag: "p5 Space on a pick", game: "IdP5", steps: [" 全"], chosen: [1, 2, 3, 4, 5] }
        ];
    }

    function test_positionCheckerPicks(data) {
        open(data.game);
        add("和值 - 选位置");
        let e = edit();
        const checker = e.editor.checker;
        for (const step of data.steps) {
            if (step.startsWith("+")) {
                tap(named(named(checker, "positions"), "chip_" + (Number(step.slice(1)) + 1)));
            } else if (step.startsWith(" ")) {
                named(checker, "pick_" + step.slice(1)).forceActiveFocus();
                keyClick(Qt.Key_Space);
            } else {
                tap(named(checker, "pick_" + step));
            }
        }
        compare(JSON.stringify(e.editor.controller.value), JSON.stringify(data.chosen));
        // The chips show the choice.
        const flags = checker.model.flags;
        for (let i = 0; i < flags.length; ++i)
            compare(flags[i], data.chosen.indexOf(i + 1) >= 0, "position " + (i + 1));
        // "默认设置" brings back 1, 2, 3 in the checker at once; OK stores it.
        tap(named(e.config, "defaultsButton"));
        tryVerify(() => e.editor.checker !== checker);
        compare(JSON.stringify(e.editor.checker.model.value), "[1,2,3]");
        press(e.dialog, "okButton");
        compare(JSON.stringify(tree().p[0].p[0].p), '{"v":[1,2,3],"d":false,"r":{"n":3,"x":18}}');
    }

    Component {
        id: checkerComponent
        CcCheckWidget {
            width: 600
            count: 14
            value: []
            quickPicks: ["前3", "前5", "前7", "前9", "前11", "奇7", "偶7", "中4", "后3", "后5", "后7", "后9", "后11", "全", "清", "反"]
        }
    }

    function test_checkerOfFourteen_data() {
        return [
            { tag: "后3", steps: ["后3"], chosen: [12, 13, 14] },
            { tag: "前11", steps: ["前11"], chosen: [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11] },
            { tag: "中4", steps: ["中4"], chosen: [6, 7, 8, 9] },
            { tag: "反 after 奇7", steps: ["奇7", "反"], chosen: [2, 4, 6, 8, 10, 12, 14] },
            { tag: "taps 5 then 2", steps: ["5", "2"], chosen: [2, 5] }
        ];
    }

    function test_checkerOfFourteen(data) {
        const checker = createTemporaryObject(checkerComponent, test);
        let reported = null;
        checker.edited.connect(v => reported = v);
        for (const step of data.steps) {
            if (/^\d+$/.test(step))
                tap(laidOut(named(named(checker, "positions"), "chip_" + step)));
            else
                tap(laidOut(named(checker, "pick_" + step)));
        }
        compare(JSON.stringify(reported), JSON.stringify(data.chosen));
    }

    function test_formulaTrialRun() {
        open("IdP3");
        add("自由公式");
        const e = edit();
        const field = e.editor.codeField;
        compare(field.text, "Sum(...C())");
        compare(named(e.editor, "lineNumbers").children.length > 0, true);
        tap(e.editor.testButton);
        let box = null;
        tryVerify(() => (box = inOverlay(i => String(i.text).startsWith("测试结果") && i.visible)) !== null,
                  10000, "the trial run's result");
        compare(box.text, "测试结果 = 17\n测试期号 = 2026216\n测试奖号 = 953");
        closeBox();

        // A typed formula is the record's at once; Ctrl+Enter runs it; the error box has the red icon.
        field.forceActiveFocus();
        keyClick(Qt.Key_A, Qt.ControlModifier);
        keyClick(Qt.Key_ParenLeft);
        compare(e.editor.controller.code, "(");
        keyClick(Qt.Key_Return, Qt.ControlModifier);
        tryVerify(() => inOverlay(i => i.objectName === "errorIcon" && i.visible) !== null, 10000, "the error icon");
        verify(inOverlay(i => i.text === "公式代码有误" && i.visible) !== null, "公式代码有误");
        compare(String(inOverlay(i => i.objectName === "errorIcon").color), "#f44336");
        closeBox();

        // Undo brings the formula back.
        field.forceActiveFocus();
        keyClick(Qt.Key_Z, Qt.ControlModifier);
        tryVerify(() => field.text === "Sum(...C())");
        compare(e.editor.controller.code, "Sum(...C())");
        const range = named(e.editor, "range");
        range.minField.text = "1";
        range.minField.textEdited();
        range.maxField.text = "3";
        range.maxField.textEdited();
        keep(e.editor, true);
        shots("editor-formula");
        press(e.dialog, "okButton");
        compare(summary(), "删除|1.0~3.0|Sum(...C())");
    }
}
