import QtQuick
import QtQuick.Controls
import QtTest
import Kelto.App
import Kelto.Testing

// The saved condition sets on the real server: the list "过滤设置" of 排列3 (game 4) with two
// stored sets and a ".json" file, loading, renaming and swiping; the single-draw check over
// the 排列三 history with its verdict tree and its refused inputs; the replay over the 福彩3D
// history with its summary, level table and hit details, its error reply and the save switch;
// screenshots of the three pages in both themes at 1440 × 900 and 800 × 600.
TestKit {
    id: test

    name: "SavedSets"
    width: 1000
    height: 900

    AppRoot {
        id: app
        width: test.width
        height: test.height
    }

    SettingsApi {
        id: api
    }

    SignalSpy {
        id: addedSpy
        target: api
        signalName: "added"
    }

    SignalSpy {
        id: listedSpy
        target: api
        signalName: "listed"
    }

    SignalSpy {
        id: apiMessages
        target: api
        signalName: "message"
    }

    SignalSpy {
        id: removedSpy
        target: api
        signalName: "removed"
    }

    property Item page: app.stack.currentItem
    property var loaded: []
    property var messages: []

    // One plain group: the sum 10 to 17 and the odd count 1 to 2, both kept.
    function sumAndOdd(tolerant) {
        const error = tolerant ? { r: { n: 0, x: 1 }, c: true } : { c: false };
        const child = (m, v, t) => {
            const node = { m: m, p: { v: v, d: false }, i: { t: t } };
            if (tolerant)
                node.e = { c: true };
            return node;
        };
        return {
            m: "", i: { t: "" },
            p: [{ m: "", i: { t: "组1" }, e: error,
                  p: [child("hz", [10, 11, 12, 13, 14, 15, 16, 17], "号码和值"),
                      child("jh", [1, 2], "奇号个数")] }]
        };
    }

    readonly property var emptyGroup: ({ m: "", i: { t: "" }, p: [{ m: "", i: { t: "组1" }, e: { c: false }, p: [] }] })

    // The JSON text of a value with the keys of every map in order: maps compare by content.
    function sortedJson(value) {
        return JSON.stringify(value, (k, x) => x && typeof x === "object" && !Array.isArray(x)
                              ? Object.keys(x).sort().reduce((o, key) => (o[key] = x[key], o), {}) : x);
    }

    function plain(text) {
        return text.replace(/<[^>]*>/g, "").replace(/&nbsp;/g, " ");
    }

    function snackText() {
        return app.snackBar.visible && app.snackBar.contentItem.item ? app.snackBar.contentItem.item.text : "";
    }

    function resize(w, h) {
        const window = app.Window.window;
        window.width = w;
        window.height = h;
        test.width = w;
        test.height = h;
        tryCompare(window, "width", w);
        tryCompare(window, "height", h);
        laidOut(app);
    }

    // Removes every stored set of the game, then saves `sets` ([name, tree]) in order.
    function resetSets(game, sets) {
        listedSpy.clear();
        apiMessages.clear();
        api.query(game);
        tryVerify(() => listedSpy.count === 1 || apiMessages.count > 0);
        compare(apiMessages.count, 0, apiMessages.count > 0 ? apiMessages.signalArguments[0][0] : "");
        for (const entry of listedSpy.signalArguments[0][0]) {
            if (entry.key === "")
                continue;
            removedSpy.clear();
            api.remove(game, entry.key);
            tryCompare(removedSpy, "count", 1);
        }
        const keys = [];
        for (const [name, tree] of sets) {
            addedSpy.clear();
            api.add(game, JSON.stringify(tree), name);
            tryCompare(addedSpy, "count", 1);
            keys.push(addedSpy.signalArguments[0][0].key);
            // Distinct saving times (whole seconds; the list is newest first): the next save
            // starts in a later second than this one's answer.
            const saved = Math.floor(Date.now() / 1000);
            tryVerify(() => Math.floor(Date.now() / 1000) > saved, 5000, "a new second");
        }
        return keys;
    }

    function push(file, properties) {
        app.stack.pop(null, StackView.Immediate);
        Helpers.host.pushPage(Qt.resolvedUrl("../qml/filter/" + file), properties);
        tryCompare(app.stack, "busy", false);
        tryVerify(() => page._laidOut);
    }

    function openList(game) {
        loaded = [];
        messages = [];
        push("SavedSetsPage.qml", {
            game: game,
            loadTree: tree => test.loaded = test.loaded.concat([tree]),
            showMessage: text => test.messages = test.messages.concat([text])
        });
        tryVerify(() => page.templates.loaded && !page.templates.busy);
    }

    function row(i) {
        return findChild(page.list, "savedSet" + i);
    }

    function titles() {
        const out = [];
        for (let i = 0; i < page.templates.count; ++i)
            out.push(findChild(row(i), "title").text);
        return out;
    }

    function setsFile(path, text) {
        verify(TestHooks.writeFile(api.setsFolder() + "/" + path, text));
    }

    function init() {
        app.snackBar.dismiss();
        TestHooks.resetSettings();
        idle();
        Theme.changeDarkMode(false);
    }

    function cleanup() {
        app.stack.pop(null, StackView.Immediate);
        resize(1000, 900);
    }

    function test_list() {
        resetSets(4, [["甲", sumAndOdd(false)], ["乙", emptyGroup]]);
        setsFile("a/b.json", JSON.stringify(emptyGroup));
        openList(4);
        compare(titles(), ["1. 乙", "2. 甲", "3. b.json"]);
        compare(findChild(row(2), "subtitle").text, api.setsFolder() + "/a");
        verify(/^\d\d-\d\d \d{1,2}:\d\d:\d\d$/.test(findChild(row(0), "subtitle").text));

        // A file entry has no menu, and a drag along it is a click, not a swipe.
        const file = row(2);
        verify(!file.swipe.enabled);
        const sent = TestHooks.requestCount();
        mouseClick(file, 20, file.height / 2, Qt.RightButton);
        // A row opens its menu, and asks for its set, from the release itself.
        verify(inOverlay(item => item.text === "删除") === null);
        compare(TestHooks.requestCount(), sent, "a right click loads nothing");
        const from = file.width - 110;
        mousePress(file, from, file.height / 2);
        for (let step = 1; step <= 10; ++step)
            mouseMove(file, from - step * (from - 10) / 10, file.height / 2);
        compare(file.swipe.position, 0);
        mouseRelease(file, 10, file.height / 2);
        tryVerify(() => test.loaded.length === 1);
        compare(sortedJson(test.loaded[0]), sortedJson(emptyGroup));
    }

    // An empty list says so, with the responsible-gaming tip; a list with sets does not.
    function test_emptyListSaysSo() {
        resetSets(1, []);
        openList(1);
        compare(page.templates.count, 0);
        const empty = named(page, "noSavedSets");
        verify(empty.visible);
        verify(all(empty, "").some(i => i.text === "暂无"));
        resetSets(4, [["甲", emptyGroup]]);
        openList(4);
        verify(!named(page, "noSavedSets").visible);
    }

    function test_loadClosesThePage() {
        resetSets(4, [["甲", sumAndOdd(false)], ["乙", emptyGroup]]);
        openList(4);
        const list = page;
        mouseClick(row(1));
        tryVerify(() => page !== list);
        compare(test.loaded.length, 1);
        compare(sortedJson(test.loaded[0]), sortedJson(sumAndOdd(false)));
    }

    function test_unreadableFileStays() {
        resetSets(4, []);
        setsFile("bad.json", "not json");
        openList(4);
        const at = titles().indexOf(page.templates.count + ". bad.json");
        verify(at >= 0, titles());
        const list = page;
        keyClick(Qt.Key_Tab);
        row(at).forceActiveFocus();
        keyClick(Qt.Key_Return);
        tryVerify(() => test.messages.length === 1);
        verify(test.messages[0] !== "" && test.messages[0] !== BaseModel.FailedRequestText, test.messages[0]);
        compare(page, list);
        compare(test.loaded.length, 0);
    }

    function test_renameAndSwipe() {
        resetSets(4, [["甲", sumAndOdd(false)], ["乙", emptyGroup]]);
        openList(4);
        // Renamed to an empty text: "未命名", and the dialog then opens empty.
        mouseClick(row(0), 20, row(0).height / 2, Qt.RightButton);
        tryVerify(() => inOverlay(item => item.text === "重命名") !== null);
        mouseClick(inOverlay(item => item.text === "重命名"));
        tryVerify(() => inOverlay(item => item.objectName === "textField") !== null);
        let field = inOverlay(item => item.objectName === "textField");
        compare(field.text, "乙");
        field.text = "";
        keyClick(Qt.Key_Return);
        tryVerify(() => findChild(row(0), "title").text === "1. 未命名");
        const r = row(0);
        swipe(r, 10, r.width - 10, r.height / 2);
        tryVerify(() => inOverlay(item => item.objectName === "textField") !== null);
        field = inOverlay(item => item.objectName === "textField");
        compare(field.text, "");
        keyClick(Qt.Key_Escape);
        tryVerify(() => inOverlay(item => item.objectName === "textField") === null);

        // 甲 swiped from the trailing edge goes at once, and stays gone.
        // Pressed left of the row's buttons.
        const jia = row(1);
        swipe(jia, jia.width - 110, 10, jia.height / 2);
        tryVerify(() => !page.templates.busy && !titles().includes("2. 甲"));
        openList(4);
        verify(!titles().some(t => t.endsWith(". 甲")), titles());
        compare(titles()[0], "1. 未命名");
    }

    function openCheck(tolerant) {
        // No stored choice: the chooser starts at the next issue, which fills in nothing.
        TestHooks.clearKey("4_issue");
        idle();
        const keys = resetSets(4, [["校验", sumAndOdd(tolerant)]]);
        openList(4);
        mouseClick(findChild(row(0), "checkButton"));
        tryVerify(() => page.check !== undefined);
        tryCompare(app.stack, "busy", false);
        compare(page.title, "🚧 单注校验 - 校验");
        // A verdict answers the issue it was asked for, so the chooser's first choice, which
        // comes with its issue list, clears one asked for before it.
        tryVerify(() => page.issues.model.sale !== 0 && page.check.issue === page.issues.model.sale);
        return keys[0];
    }

    function verdict(title) {
        const out = [];
        const stack = [page.treeView];
        while (stack.length > 0) {
            const it = stack.pop();
            if (it.objectName === "verdict_" + title && it.visible)
                return it;
            for (let i = 0; i < it.children.length; ++i)
                stack.push(it.children[i]);
        }
        return null;
    }

    function markOf(node) {
        return findChild(node, "verdictMark").tip;
    }

    function test_check() {
        const key = openCheck(false);
        page.issues.model.addIssue(2026216);
        tryCompare(page.field, "text", "953");
        compare(page.check.requestBody(page.field.text),
                JSON.stringify({ m: "t", p: { id: key, co: "953", ss: 2026216, pp: null }, i: { t: "" } }));
        mouseClick(page.queryButton);
        tryVerify(() => page.check.hasResult && !page.check.busy);
        tryVerify(() => verdict("奇号个数") !== null);
        const root = verdict("校验");
        verify(root !== null, "the root takes the page's title");
        compare(markOf(root), "滤除");
        compare(plain(findChild(verdict("号码和值"), "nodeLine").text), "号码和值 = 17");
        compare(markOf(verdict("号码和值")), "保留");
        compare(plain(findChild(verdict("奇号个数"), "nodeLine").text), "奇号个数 = 3");
        compare(markOf(verdict("奇号个数")), "滤除");
    }

    // 双色球 on the shipped draws: the chooser starts at the next issue with the field empty; a
    // stored issue fills in its draw, and "切换当前期" empties it again, without a notification.
    function test_checkFillsTheChosenDraw() {
        TestHooks.clearKey("2_issue");
        idle();
        push("DebugPage.qml", { game: 2, name: "奖号", tree: emptyGroup });
        const chooser = page.issues;
        tryVerify(() => !chooser.model.busy && chooser.model.issues.length === 9, 10000);
        compare(chooser.model.current, 2026097);
        compare(page.field.text, "");
        compare(page.field.placeholderText, "请输入开奖号码");
        app.snackBar.dismiss();
        chooser.model.choose(chooser.model.issues.indexOf(2026096));
        tryCompare(page.field, "text", "01 04 16 22 26 31+04");
        // The verdict of that draw goes with it: another issue clears it.
        mouseClick(page.queryButton);
        tryVerify(() => page.check.hasResult && !page.check.busy, 10000, "the verdict of 2026096");
        verify(page.treeView.visible);
        shot("check-verdict-2026096");
        mouseClick(findChild(chooser, "switchToSale"));
        compare(chooser.model.current, 2026097);
        verify(!page.check.hasResult, "the next issue has no verdict yet");
        verify(!page.treeView.visible);
        tryCompare(page.field, "text", "");
        shot("check-next-issue-cleared");
        compare(snackText(), "");
    }

    // "多期模拟" only where the server replays: not 双色球 or 大乐透 (test_replay runs 福彩3D's).
    function test_replayOnlyWhereSupported_data() {
        return [{ tag: "福彩3D", game: 1, shown: true },
                { tag: "双色球", game: 2, shown: false },
                { tag: "大乐透", game: 3, shown: false }];
    }

    function test_replayOnlyWhereSupported(data) {
        resetSets(data.game, [["全部", emptyGroup]]);
        openList(data.game);
        tryVerify(() => row(0) !== null);
        compare(findChild(row(0), "replayButton").visible, data.shown);
        verify(findChild(row(0), "checkButton").visible);
    }

    function test_checkTolerantGroup() {
        openCheck(true);
        page.field.text = "953";
        page.field.forceActiveFocus();
        keyClick(Qt.Key_Return);
        tryVerify(() => page.check.hasResult && !page.check.busy);
        tryVerify(() => verdict("组1") !== null);
        const group = verdict("组1");
        compare(markOf(group), "保留");
        compare(findChild(group, "nodeRange").text, "0~1=1");
    }

    function test_checkBadInput() {
        openCheck(false);
        TestHooks.resetRequests();
        page.field.text = "";
        mouseClick(page.queryButton);
        waitSnack("请输入需要校验的开奖号码");
        verify(!page.check.busy);
        compare(page.check.hasResult, false);

        page.field.text = "953";
        mouseClick(page.queryButton);
        tryVerify(() => page.check.hasResult && !page.check.busy);
        // The tree's rows come with the view's next layout.
        tryVerify(() => verdict("奇号个数") !== null);
        app.snackBar.dismiss();
        page.field.text = "95";
        mouseClick(page.queryButton);
        tryVerify(() => !page.check.busy && snackText() !== "");
        verify(snackText() !== BaseModel.FailedRequestText, snackText());
        verify(page.check.hasResult);
        verify(verdict("奇号个数") !== null, "the previous tree stays");

        app.snackBar.dismiss();
        page.issues.changed(2001001);
        waitSnack("开奖数据暂时不存在");
        compare(page.field.text, "95");
    }

    function waitSnack(text) {
        tryVerify(() => snackText() === text, 5000, "the notification " + text + " (shown: " + snackText() + ")");
    }

    function openReplay(game) {
        // The default query: another page may have stored the game's query.
        TestHooks.clearKey(game + "_query");
        idle();
        resetSets(game, [["全部", emptyGroup]]);
        openList(game);
        mouseClick(findChild(row(0), "replayButton"));
        tryVerify(() => page.replay !== undefined);
        tryCompare(app.stack, "busy", false);
        compare(page.title, "历史模拟 - 全部");
        tryVerify(() => findChild(page.panel, "queryContent").ready);
        return findChild(page.panel, "queryContent");
    }

    // Runs the panel's query and waits for its reply.
    function runReplay(query) {
        const sent = TestHooks.targets("/v1/tools/filter/" + page.game + "/replay").length;
        mouseClick(query.queryButton);
        tryVerify(() => TestHooks.targets("/v1/tools/filter/" + page.game + "/replay").length === sent + 1,
                  5000, "the replay is asked for");
        tryVerify(() => !page.replay.busy, 20000);
    }

    function test_replay() {
        const query = openReplay(1);
        compare(findChild(page.panel, "tip").text, "请选择查询方式");
        findChild(page.panel, "codeField").field.text = "0123456789,0123456789,0123456789";
        mouseClick(query.queryButton);
        verify(page.replay.busy);
        verify(!query.queryButton.enabled);
        verify(findChild(page.panel, "replayBusy").visible);
        tryVerify(() => !page.replay.busy, 20000);
        verify(query.queryButton.enabled);
        verify(page.replay.hasResult, snackText());
        compare(plain(findChild(page.panel, "summary").text), "共 30 期，命中 30 期，命中率 100.00%");
        const levels = [];
        for (let r = 0; r < 3; ++r) {
            const cells = [];
            for (let c = 0; c < 4; ++c)
                cells.push(findChild(page.panel, "level_" + r + "_" + c).text);
            levels.push(cells.join(" "));
        }
        compare(levels, ["直选 30 30 100.00%", "组选3 7 14 46.67%", "组选6 23 115 383.33%"]);

        let line = findChild(page.list, "replay_2026221");
        if (!line) {
            page.scroll.contentY = page.scroll.contentHeight - page.scroll.height;
            tryVerify(() => findChild(page.list, "replay_2026221") !== null);
            line = findChild(page.list, "replay_2026221");
        }
        verify(!findChild(line, "detailLine").visible);
        mouseClick(line, 20, 20);
        tryVerify(() => findChild(line, "detailLine").visible);
        compare(plain(findChild(line, "detailLine").text), "过滤后 1000 注，命中详情 👇");
        const prizes = [];
        for (let r = 0; ; ++r) {
            const cells = all(line, "prize_" + r);
            if (cells.length === 0)
                break;
            prizes.push(texts(cells));
        }
        compare(prizes, ["直选 1 1040", "组选6 5 173"]);
    }

    function test_replayErrorAndSaveSwitch() {
        const query = openReplay(1);
        findChild(page.panel, "codeField").field.text = "0123456789,0123456789,0123456789";
        runReplay(query);
        verify(page.replay.hasResult, snackText());
        // The switch changes nothing on screen: the figures and the lines stay.
        const shown = () => [plain(findChild(page.panel, "summary").text), findChild(page.panel, "level_2_3").text,
                             page.list.count, findChild(page.panel, "tip").visible].join("|");
        const before = shown();
        page.drawer.open();
        tryCompare(page.drawer, "position", 1);
        mouseClick(page.saveSwitch);
        verify(page.replay.saveResults);
        page.drawer.close();
        tryVerify(() => !page.drawer.visible);
        compare(shown(), before);

        query.tabs.currentIndex = 1;
        query.q.issueMin = 2001001;
        query.q.issueMax = 2001010;
        runReplay(query);
        waitSnack("查询内容为空，请调整查询条件");
        verify(!page.replay.hasResult);
        compare(findChild(page.panel, "tip").text, "请选择查询方式");
        compare(page.list.count, 0);
    }

    function test_replayUnsupportedGame() {
        push("ReplayPage.qml", { game: 6, setKey: "6571a0000000000000000001", name: "全部" });
        tryVerify(() => findChild(page.panel, "queryContent").ready);
        const query = findChild(page.panel, "queryContent");
        runReplay(query);
        waitSnack("暂不支持的彩种");
        verify(!page.replay.hasResult);
    }

    function test_screenshots_data() {
        return [
            { tag: "1440x900", width: 1440, height: 900 },
            { tag: "800x600", width: 800, height: 600 }
        ];
    }

    function test_screenshots(data) {
        if (TestHooks.screenshotDir === "")
            skip("no screenshot folder");
        resize(data.width, data.height);
        openCheck(false);
        page.field.text = "953";
        mouseClick(page.queryButton);
        tryVerify(() => page.check.hasResult && !page.check.busy);
        shots("saved-check-" + data.tag);
        app.stack.pop(null, StackView.Immediate);
        openList(4);
        shots("saved-list-" + data.tag);
        const query = openReplay(1);
        findChild(page.panel, "codeField").field.text = "0123456789,0123456789,0123456789";
        query.tabs.currentIndex = 0;
        runReplay(query);
        verify(page.replay.hasResult, snackText());
        page.scroll.contentY = 0;
        shots("saved-replay-" + data.tag);
    }
}
