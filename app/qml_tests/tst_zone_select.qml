import QtQuick
import QtQuick.Controls
import QtTest
import Kelto.App
import Kelto.Testing

// The 大乐透, 双色球, 15选5 and 快乐8 selection pages on the real QML, models and server: the
// pinned tabs, the lucky-number panel (box, repeated fixed picks, 50 tickets), the wheel
// reductions over seeded option and wheel tables, the keno play and random dialog (count,
// within-chosen offer, bankers), and the two plain keno pads; screenshots of each tab in both
// themes at 1440 × 900 and 800 × 600.
TestKit {
    id: test

    name: "ZoneSelect"
    width: 1000
    height: 900

    AppRoot {
        id: app
        width: test.width
        height: test.height
    }

    property Item page: app.stack.currentItem
    readonly property string snackText: app.snackBar.visible && app.snackBar.contentItem.item ? app.snackBar.contentItem.item.text : ""

    Component {
        id: simplePad
        Kl8SimpleButton {
            width: 600
            model: Kl8SimpleCodeController {}
        }
    }
    Component {
        id: omitPad
        Kl8SimpleOmitButton {
            width: 800
            model: Kl8SimpleOmitCodeController {}
        }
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

    function plain(text) {
        return text.replace(/<[^>]*>/g, "");
    }

    function open(path, key) {
        TestHooks.clearKey(key);
        tryVerify(() => !TestHooks.busy);
        Router.go("/");
        tryCompare(app.stack, "depth", 1);
        Router.push(path);
        tryCompare(app.stack, "busy", false);
        compare(page.routePath, path);
        tryVerify(() => page._laidOut && page.model.ready, 10000);
    }

    function chooseTab(index) {
        mouseClick(named(page, "tab" + index));
        tryCompare(page, "tab", index);
        return named(page, "tabContent").item;
    }

    // The stored text of one settings key.
    function stored(key) {
        TestHooks.readKey(key);
        tryVerify(() => !TestHooks.busy);
        return TestHooks.keyText();
    }

    // Waits until the key holds `text` (a write may still be on its way).
    function waitStored(key, text) {
        waitBox(key, t => t === text, text);
        compare(stored(key), text);
    }

    // Waits until the stored text of the key, read again after each answer, meets `pred`.
    function waitBox(key, pred, what) {
        let asked = false;
        tryVerify(() => {
            if (TestHooks.busy)
                return false;
            if (asked && pred(TestHooks.keyText()))
                return true;
            TestHooks.readKey(key);
            asked = true;
            return false;
        }, 10000, (what ?? "") + ": stored under " + key);
    }

    // The texts of the visible labels under `item`, joined by blanks.
    function textsUnder(item) {
        const out = [];
        const stack = [item];
        while (stack.length > 0) {
            const it = stack.shift();
            if (!it.visible)
                continue;
            if (typeof it.text === "string" && it.text !== "")
                out.push(plain(it.text));
            for (let i = 0; i < it.children.length; ++i)
                stack.push(it.children[i]);
        }
        return out.join(" ");
    }

    // MessagePack of a wheel table: an array of byte strings, each a row of positions.
    function tableHex(rows) {
        const hex = n => (n < 16 ? "0" : "") + n.toString(16);
        let out = rows.length < 16 ? hex(0x90 + rows.length) : "dc00" + hex(rows.length);
        for (const row of rows)
            out += "c4" + hex(row.length) + row.map(hex).join("");
        return out;
    }

    // Both themes at 1440 × 900 and 800 × 600; the window returns to the test's size.
    function sizedShots(name) {
        if (TestHooks.screenshotDir === "")
            return;
        for (const size of [[1440, 900], [800, 600]]) {
            resize(size[0], size[1]);
            mouseMove(app, app.width - 2, app.height - 2);
            shots(name + "-" + size[0]);
        }
        resize(test.width, test.height);
    }

    function init() {
        app.snackBar.dismiss();
        resize(test.width, test.height);
        TestHooks.seed(5);
    }

    function cleanup() {
        Theme.changeDarkMode(false);
        Router.go("/");
    }

    function test_tabsOfThePages_data() {
        return [
            { tag: "大乐透", path: "/tools_dlt_code_select", key: "s_3", tabs: true, tip: "单注奖金最高1000万元,追加可中1600万元." },
            { tag: "双色球", path: "/tools_ssq_code_select", key: "s_2", tabs: true, tip: "单注奖金最高1000万元." },
            { tag: "15选5", path: "/tools_x15_code_select", key: "s_9", tabs: false, tip: "单注最高奖金500万元." }
        ];
    }
    function test_tabsOfThePages(data) {
        open(data.path, data.key);
        compare(named(page, "tabBar").visible, data.tabs);
        const tips = all(page, "ruleLine");
        compare(tips.length, 1);
        verify(plain(tips[0].text).endsWith(data.tip), tips[0].text);
        verify(named(page, "pad").item, "the pad on the first tab");
        if (!data.tabs)
            return;
        // The pick is shared between the standard and the wheel tab.
        page.model.onChangedRed(1, 0, true);
        const wheel = chooseTab(2);
        compare(wheel.objectName, "wheelPanel");
        compare(findChild(wheel, "redPad").selected[0], true);
        mouseClick(findChild(wheel, "ball1"));
        chooseTab(0);
        compare(page.model.redBuy, 2);
        // Pinned once the page scrolls past it; the list header stays under it.
        const list = named(page, "ticketList");
        page.model.randomCode(30);
        list.contentY = 600;
        tryVerify(() => named(page, "pinnedTabs").visible);
        compare(named(page, "pinnedHeader").y, named(page, "pinnedTabs").height);
        mouseClick(named(named(page, "pinnedTabs"), "tab1"));
        tryCompare(page, "tab", 1);
    }

    function test_luckyNumbers() {
        TestHooks.clearKey("co_rnd_3");
        tryVerify(() => !TestHooks.busy);
        open("/tools_dlt_code_select", "s_3");
        let panel = chooseTab(1);
        tryVerify(() => panel.model.ready);
        compare(panel.model.boxText(), "{}");
        for (const name of ["鼠", "牛", "猪"])
            compare(named(panel, "chip_" + name).chosen, false, name);

        // The name is shown, not stored, until the user is in the field. The new tab's choices
        // take clicks once they stand where they are laid out.
        mouseClick(standing(named(panel, "kind3"), "kind3"));
        let field = null;
        tryVerify(() => (field = findChild(panel, "nameInput")) !== null);
        compare(field.text, "Vantrel");
        verify(stored("co_rnd_3").indexOf("\"na\"") < 0);
        mouseClick(field);
        waitBox("co_rnd_3", t => t !== "" && JSON.parse(t).na === "Vantrel", "the name stored on entering");
        keyClick(Qt.Key_End);
        keyClick(Qt.Key_Backspace);
        keyClick("x");
        compare(field.text, "Vantrex");
        waitBox("co_rnd_3", t => JSON.parse(t).na === "Vantrex", "the edited name stored");

        mouseClick(named(panel, "kind0"));
        mouseClick(named(panel, "chip_鼠"));
        mouseClick(named(panel, "chip_猪"));
        const box = JSON.parse(stored("co_rnd_3"));
        compare(box.sx, [true, false, false, false, false, false, false, false, false, false, false, true]);
        compare(box.t, 0);

        // "固定": the same tickets for the same inputs and issue.
        const before = page.model.list.length;
        mouseClick(named(panel, "fetchButton"));
        tryCompare(page.model.list, "length", before + 1, 10000);
        mouseClick(named(panel, "fetchButton"));
        tryCompare(page.model.list, "length", before + 2, 10000);
        const codes = page.model.codesList();
        compare(codes[codes.length - 1], codes[codes.length - 2]);
        verify(/^\d\d( \d\d){4}\+\d\d \d\d$/.test(codes[codes.length - 1]), codes[codes.length - 1]);

        // "随机": new tickets each time.
        mouseClick(named(panel, "rule1"));
        compare(panel.model.rule, 1);
        mouseClick(named(panel, "fetchButton"));
        tryCompare(page.model.list, "length", before + 3, 10000);
        mouseClick(named(panel, "fetchButton"));
        tryCompare(page.model.list, "length", before + 4, 10000);
        const random = page.model.codesList();
        verify(random[random.length - 1] !== random[random.length - 2], random[random.length - 1]);

        // 50 single tickets.
        const bets = Number(page.model.list.totalBets);
        mouseClick(named(panel, "count50"));
        compare(panel.model.count, 50);
        mouseClick(named(panel, "fetchButton"));
        tryCompare(page.model.list, "length", before + 54, 10000);
        compare(Number(page.model.list.totalBets), bets + 50);
        sizedShots("zone-dlt-lucky");

        // Back on the tab: the kind is the stored one, the rule and count start afresh.
        chooseTab(0);
        panel = chooseTab(1);
        tryVerify(() => panel.model.ready);
        compare(panel.model.count, 1);
        compare(named(panel, "chip_猪").chosen, true);
    }

    function test_dltWheel() {
        TestHooks.putDocument("shrink.s", JSON.stringify({
            "5~8": ["5~4", "4~4"],
            "5~7": ["5~4"]
        }));
        TestHooks.putDocumentHex("5_8_5_4.sk", tableHex([[0, 1, 2, 3, 4], [3, 4, 5, 6, 7], [0, 2, 4, 6, 7]]));
        open("/tools_dlt_code_select", "s_3");
        const panel = chooseTab(2);
        const wheel = panel.wheel;
        tryVerify(() => wheel.loaded);
        const fetch = named(panel, "fetchButton");
        verify(named(panel, "unsupported").visible);
        compare(named(panel, "unsupported").text, "旋转矩阵支持 7–8 个前区号码，当前 0 个");
        verify(!fetch.enabled);

        const front = [2, 5, 9, 13, 17, 21, 28, 33];
        for (const n of front)
            page.model.onChangedRed(n, n - 1, true);
        compare(wheel.options, ["中5保4", "中4保4"]);
        verify(named(panel, "option0").checked);
        verify(!named(panel, "unsupported").visible);
        mouseClick(named(panel, "option1"));
        compare(wheel.selected, 1);
        page.model.onChangedRed(33, 32, false);
        compare(wheel.options, ["中5保4"]);
        verify(named(panel, "option0").checked);
        page.model.onChangedRed(28, 27, false);
        verify(named(panel, "unsupported").visible);
        compare(named(panel, "unsupported").text, "旋转矩阵支持 7–8 个前区号码，当前 6 个");
        verify(!fetch.enabled);
        page.model.onChangedRed(28, 27, true);
        page.model.onChangedRed(33, 32, true);
        compare(plain(named(panel, "wheelTip").text), "🔔  利用旋转矩阵原理大幅减少投入并保证中奖的处理功能，如中5保4：所选号码中有5个开出时，至少一注中4个。（后区不参与处理）");

        // Three rows, each with the three back pairs.
        for (const n of [1, 6, 11])
            page.model.onChangedBlue(n, n - 1, true);
        compare(plain(named(panel, "wheelCount").text), "已选 8 个前区号码，3 个后区号码");
        const before = page.model.list.length;
        mouseClick(fetch);
        tryCompare(page.model.list, "length", before + 9, 10000);
        const pairs = ["01 06", "01 11", "06 11"];
        const tickets = page.model.codesList().slice(before);
        for (const t of tickets) {
            const [f, b] = t.split("+");
            const numbers = f.split(" ").map(Number);
            compare(numbers.length, 5, t);
            verify(numbers.every(n => front.indexOf(n) >= 0), t);
            verify(pairs.indexOf(b) >= 0, t);
        }
        compare(new Set(tickets).size, 9);
        sizedShots("zone-dlt-wheel");

        // One back number: the server answers, refusal or none, and stays up.
        page.model.onChangedBlue(6, 5, false);
        page.model.onChangedBlue(11, 10, false);
        const count = page.model.list.length;
        mouseClick(fetch);
        tryCompare(wheel, "pending", 0, 10000);
        const ok = inOverlay(i => i.objectName === "okButton");
        if (ok) {
            mouseClick(ok);
            tryVerify(() => inOverlay(i => i.objectName === "okButton") === null);
        }
        compare(page.model.list.length, count);
        page.model.onChangedBlue(6, 5, true);
        mouseClick(fetch);
        tryCompare(page.model.list, "length", count + 3, 10000);
    }

    function test_ssqWheelShot() {
        TestHooks.putDocument("shrink.s", JSON.stringify({
            "6~7": ["6~5"]
        }));
        open("/tools_ssq_code_select", "s_2");
        const panel = chooseTab(2);
        tryVerify(() => panel.wheel.loaded);
        compare(panel.wheel.family, 6);
        compare(plain(named(panel, "wheelTip").text), "🔔  利用旋转矩阵原理大幅减少投入并保证中奖的处理功能，如中6保5：所选号码中有6个开出时，至少一注中5个。（蓝球不参与处理）");
        for (const n of [1, 4, 16, 22, 26, 31, 33])
            page.model.onChangedRed(n, n - 1, true);
        compare(panel.wheel.options, ["中6保5"]);
        const tile = named(page, "drawTile");
        tryVerify(() => textsUnder(tile).indexOf("2026096") >= 0, 10000, "the latest draw");
        const texts = textsUnder(tile);
        verify(/01 04 16 22 26 31 04/.test(texts), texts);
        sizedShots("zone-ssq-wheel");
    }

    // Picks a guarantee by its text and expands it; waits for `count` new tickets.
    function expandWheel(panel, option, count) {
        const index = panel.wheel.options.indexOf(option);
        verify(index >= 0, option + " in " + panel.wheel.options);
        // The flow lays out new radio buttons at its next polish.
        mouseClick(laidOut(named(panel, "option" + index)));
        compare(panel.wheel.selected, index);
        page.model.cleanCode();
        compare(page.model.list.length, 0);
        mouseClick(named(panel, "fetchButton"));
        tryCompare(page.model.list, "length", count, 10000);
    }

    // The shipped tables on the 双色球 wheel tab: 8 red + 1 blue, and a count past the range.
    function test_ssqShippedWheel() {
        TestHooks.putShippedWheels();
        open("/tools_ssq_code_select", "s_2");
        const panel = chooseTab(2);
        tryVerify(() => panel.wheel.loaded);
        const m = page.model;
        m.cleanRed();
        for (let n = 1; n <= 8; ++n)
            m.onChangedRed(n, n - 1, true);
        m.onChangedBlue(1, 0, true);
        compare(panel.wheel.options, ["中6保5", "中5保5", "中5保4", "中4保4", "中4保3", "中3保3"]);
        expandWheel(panel, "中5保5", 12);
        compare(plain(named(page, "totalText").text), "共12注，24元");
        expandWheel(panel, "中6保5", 4);
        for (const t of m.codesList())
            verify(/^0[1-8]( 0[1-8]){5}\+01$/.test(t), t);

        for (let n = 9; n <= 21; ++n)
            m.onChangedRed(n, n - 1, true);
        compare(panel.wheel.options, []);
        verify(named(panel, "unsupported").visible);
        compare(named(panel, "unsupported").text, "旋转矩阵支持 7–20 个红球，当前 21 个");
        verify(!named(panel, "fetchButton").enabled);
        sizedShots("zone-ssq-wheel-range");
        m.cleanRed();
    }

    // 快乐8 选5 and 大乐透 over the same shipped keys 5~n.
    function test_kenoAndDltShippedWheel() {
        TestHooks.putShippedWheels();
        open("/tools_kl8_code_select", "s_22");
        const m = page.model;
        named(page, "playChooser").activated(4);
        compare(m.pick, 5);
        m.cleanRed();
        for (let n = 1; n <= 8; ++n)
            m.onChangedRed(n, n - 1, true);
        let panel = chooseTab(2);
        tryVerify(() => panel.wheel.loaded);
        compare(panel.wheel.key, "x5~8");
        expandWheel(panel, "中5保4", 5);
        verify(m.codesList().every(t => /^5\|0[1-8]( 0[1-8]){4}$/.test(t)), m.codesList());
        m.cleanRed();
        verify(named(panel, "unsupported").visible);
        compare(named(panel, "unsupported").text, "旋转矩阵支持 6–20 个号码，当前 0 个");
        verify(textsUnder(panel).indexOf("前区") < 0, textsUnder(panel));

        open("/tools_dlt_code_select", "s_3");
        panel = chooseTab(2);
        tryVerify(() => panel.wheel.loaded);
        page.model.cleanRed();
        for (let n = 1; n <= 8; ++n)
            page.model.onChangedRed(n, n - 1, true);
        compare(panel.wheel.key, "5~8");
        verify(panel.wheel.options.length > 0);
        for (const o of panel.wheel.options)
            verify(/^中[3-5]保[3-5]$/.test(o), o);
        verify(panel.wheel.options.indexOf("中5保4") >= 0, panel.wheel.options);
        page.model.cleanRed();
    }

    function test_kl8Page() {
        TestHooks.putDocument("shrink.s", JSON.stringify({
            "10~12": ["6~5", "5~5"],
            "10~13": ["6~5"]
        }));
        const rows = [];
        for (let skip1 = 0; skip1 < 12 && rows.length < 30; ++skip1)
            for (let skip2 = skip1 + 1; skip2 < 12 && rows.length < 30; ++skip2)
                rows.push([...Array(12).keys()].filter(i => i !== skip1 && i !== skip2));
        TestHooks.putDocumentHex("10_12_6_5.sk", tableHex(rows));
        open("/tools_kl8_code_select", "s_22");
        compare(page.title, "快乐8");
        const m = page.model;

        // Another play empties the list; the same play keeps it.
        m.changeBuyType(3);
        m.changeRandomRed(3);
        mouseClick(named(page, "addButton"));
        compare(m.list.length, 1);
        const play = named(page, "playChooser");
        play.activated(2);
        compare(m.list.length, 1);
        play.activated(4);
        answerQuestion(true);
        tryCompare(m, "pick", 5);
        compare(m.list.length, 0);

        play.activated(9);
        m.cleanRed();
        for (let i = 0; i < 12; ++i)
            m.onChangedRed(i + 1, i, true);
        const panel = chooseTab(2);
        compare(page.title, "快乐8");
        tryVerify(() => panel.wheel.loaded);
        compare(panel.wheel.key, "10~12");
        compare(panel.wheel.options, ["中6保5", "中5保5"]);
        mouseClick(named(panel, "option1"));
        m.onChangedRed(13, 12, true);
        compare(panel.wheel.key, "10~13");
        compare(panel.wheel.selected, 0);
        m.onChangedRed(13, 12, false);
        sizedShots("zone-kl8-wheel");

        mouseClick(named(panel, "fetchButton"));
        tryCompare(m.list, "length", 30, 10000);
        compare(m.list.totalBets, "30");
        compare(m.list.totalMoney, "60");
        verify(m.codesList().every(t => /^10\|\d\d( \d\d){9}$/.test(t)));

        // Too few numbers for the play: the alert, nothing sent.
        TestHooks.resetRequests();
        m.cleanRed();
        m.onChangedRed(1, 0, true);
        panel.wheel.request();
        let ok = null;
        tryVerify(() => (ok = inOverlay(i => i.objectName === "okButton")) !== null);
        mouseClick(ok);
        tryVerify(() => inOverlay(i => i.objectName === "okButton") === null);
        compare(TestHooks.targets("/v1/tools/code/shrink/fs").length, 0);
        // Lucky numbers of the page's play.
        m.changeBuyType(10);
        const lucky = chooseTab(1);
        compare(page.title, "快乐8");
        tryVerify(() => lucky.model.ready);
        compare(lucky.model.buyType, 13);
        const lines = m.list.length;
        mouseClick(named(lucky, "fetchButton"));
        tryCompare(m.list, "length", lines + 1, 10000);
        verify(/^10\|\d\d( \d\d){9}$/.test(m.codesList()[0]), m.codesList()[0]);
        sizedShots("zone-kl8-lucky");
    }

    // The open question's text once it shows.
    function questionText() {
        let label = null;
        tryVerify(() => (label = inOverlay(i => typeof i.text === "string" && i.text.startsWith("切换玩法"))) !== null);
        return label.text;
    }

    // Answers the open question: OK by Enter, or its Cancel button.
    function answerQuestion(ok) {
        questionText();
        if (ok) {
            keyClick(Qt.Key_Return);
        } else {
            let cancel = null;
            tryVerify(() => (cancel = inOverlay(i => i.text === "取消" && typeof i.clicked === "function")) !== null);
            cancel.clicked();
        }
        tryVerify(() => inOverlay(i => typeof i.text === "string" && i.text.startsWith("切换玩法")) === null);
    }

    // Another play would empty a list of tickets: asked first; an empty list switches at once.
    function test_kl8PlaySwitchAsks() {
        open("/tools_kl8_code_select", "s_22");
        const m = page.model;
        const play = named(page, "playChooser");
        play.activated(4);
        tryCompare(m, "pick", 5);
        compare(plain(named(page, "kl8CountTip").text), "至少选5个号码");
        for (let i = 0; i < 3; ++i)
            m.onChangedRed(i + 1, i, true);
        compare(plain(named(page, "kl8CountTip").text), "至少选5个号码");
        m.randomCode(5);
        tryCompare(m.list, "length", 5);
        const bets = m.list.totalBets;
        play.activated(9);
        compare(questionText(), "切换玩法将清空已选的 " + bets + " 注号码，是否继续？");
        answerQuestion(false);
        compare(m.pick, 5);
        compare(m.list.length, 5);
        tryCompare(play, "currentText", "选5");
        play.activated(9);
        answerQuestion(true);
        tryCompare(m, "pick", 10);
        compare(m.list.length, 0);
        compare(play.currentText, "选10");
        play.activated(4);  // nothing to lose: no question
        tryCompare(m, "pick", 5);
        verify(inOverlay(i => typeof i.text === "string" && i.text.startsWith("切换玩法")) === null);

        // The lucky-number tip names no prize of another game.
        const lucky = chooseTab(1);
        const tip = plain(named(lucky, "luckyTip").text);
        verify(tip.indexOf("1000万") < 0 && tip.indexOf("追加") < 0, tip);
        compare(tip, "🔔 选择一个生肖为幸运参数，然后获取相应注数的幸运号码.");
    }

    // 15选5 takes 5 to 13 numbers, as its tip says: the 14th is refused.
    function test_x15RefusesTheFourteenth() {
        open("/tools_x15_code_select", "s_9");
        const m = page.model;
        for (let i = 0; i < 13; ++i)
            m.onChangedRed(i + 1, i, true);
        compare(m.redBuy, 13);
        const ball = findChild(named(page, "pad"), "ball13");
        verify(ball, "ball 14");
        mouseClick(ball);
        tryCompare(test, "snackText", "最多选择13个号码");
        compare(m.redBuy, 13);
        verify(!ball.selected);
        m.onChangedRed(1, 0, false);
        mouseClick(ball);
        tryCompare(m, "redBuy", 13);
        verify(ball.selected);
    }

    // The tips of the lucky-number tab name the game's own prize.
    function test_luckyTipsByGame_data() {
        return [
            { tag: "大乐透", path: "/tools_dlt_code_select", key: "s_3", tip: "🔔 选择一个生肖为幸运参数，然后获取相应注数的幸运号码,单注奖金最高1000万元,追加可中1600万元." },
            { tag: "双色球", path: "/tools_ssq_code_select", key: "s_2", tip: "🔔 选择一个生肖为幸运参数，然后获取相应注数的幸运号码,单注奖金最高1000万元." }
        ];
    }

    function test_luckyTipsByGame(data) {
        open(data.path, data.key);
        const lucky = chooseTab(1);
        tryVerify(() => lucky.model.ready);
        const tip = named(lucky, "luckyTip");
        mouseClick(laidOut(named(lucky, "kind0")));
        tryVerify(() => plain(tip.text) === data.tip, 5000, plain(tip.text));
        mouseClick(laidOut(named(lucky, "kind4")));
        tryVerify(() => plain(tip.text).startsWith("🔔 输入一个手机号为幸运参数"), 5000, plain(tip.text));
        mouseClick(laidOut(named(lucky, "kind3")));
        tryVerify(() => plain(tip.text).startsWith("🔔 输入一个用户名为幸运参数"), 5000, plain(tip.text));
    }

    // The keno "机选" dialog: the stored count, the within-chosen offer and what each answer adds.
    function test_kl8RandomDialog() {
        TestHooks.clearKey("code.random.22");
        tryVerify(() => !TestHooks.busy);
        open("/tools_kl8_code_select", "s_22");
        const m = page.model;
        m.changeBuyType(5);
        const ask = () => {
            mouseClick(named(page, "randomButton"));
            let field = null;
            tryVerify(() => (field = inOverlay(i => i.objectName === "randomCount" && i.activeFocus)) !== null, 5000);
            return field;
        };
        const closed = () => tryVerify(() => inOverlay(i => i.objectName === "randomPanel") === null);

        let field = ask();
        compare(field.text, "5");
        verify(inOverlay(i => i.objectName === "withinSwitch") === null);
        field.text = "12";
        keyClick(Qt.Key_Return);
        closed();
        tryCompare(m.list, "length", 12);
        waitStored("code.random.22", "12");

        field = ask();
        compare(field.text, "12");
        field.text = "abc";
        keyClick(Qt.Key_Return);
        closed();
        tryCompare(m.list, "length", 17);
        // Letters read as 5, which differs from the stored 12.
        waitStored("code.random.22", "5");

        field = ask();
        compare(field.text, "5");
        field.text = "40";
        keyClick(Qt.Key_Escape);
        closed();
        compare(m.list.length, 17);
        compare(stored("code.random.22"), "5");

        // More numbers than a ticket holds: offered, and the tickets come from them.
        for (const n of [3, 7, 11, 20, 44, 60])
            m.onChangedRed(n, n - 1, true);
        field = ask();
        const within = inOverlay(i => i.objectName === "withinSwitch");
        verify(within, "offered with 6 chosen for 选5");
        mouseClick(within);
        field.forceActiveFocus();
        field.text = "3";
        keyClick(Qt.Key_Return);
        closed();
        tryCompare(m.list, "length", 20);
        for (const t of m.codesList().slice(0, 3))
            verify(t.split("|")[1].split(" ").every(n => ["03", "07", "11", "20", "44", "60"].indexOf(n) >= 0), t);

        // Above 10,000 is refused in the dialog, which stays open and stores nothing: the next
        // one offers the last accepted count.
        field = ask();
        field.text = "10001";
        keyClick(Qt.Key_Return);
        let refusal = null;
        tryVerify(() => (refusal = inOverlay(i => i.objectName === "refusal")) !== null);
        compare(refusal.text, "机选注数不能超过10000注");
        verify(inOverlay(i => i.objectName === "randomPanel") !== null, "the dialog stays open");
        keyClick(Qt.Key_Escape);
        closed();
        compare(m.list.length, 20);
        compare(stored("code.random.22"), "3");
        field = ask();
        compare(field.text, "3");
        // Enter confirms after a click on a switch too.
        mouseClick(inOverlay(i => i.objectName === "withinSwitch"));
        keyClick(Qt.Key_Return);
        closed();
        tryCompare(m.list, "length", 23);

        // Zero adds nothing.
        field = ask();
        field.text = "0";
        keyClick(Qt.Key_Return);
        closed();
        compare(m.list.length, 23);
    }

    // The banker text is answered only while "设置胆码" is on; it is kept while the switch is off.
    function test_randomDialogBankers() {
        open("/tools_kl8_code_select", "s_22");
        const answers = [];
        const ask = () => {
            Helpers.showRandomNumPicker(false, page).then(a => answers.push(a));
            tryVerify(() => inOverlay(i => i.objectName === "randomCount" && i.activeFocus) !== null, 5000);
        };
        const ok = () => {
            mouseClick(inOverlay(i => i.objectName === "okButton"));
            tryVerify(() => inOverlay(i => i.objectName === "randomPanel") === null);
        };
        ask();
        const banker = inOverlay(i => i.objectName === "bankerSwitch");
        mouseClick(banker);
        inOverlay(i => i.objectName === "bankerField").changed("3|05 09");
        mouseClick(banker);
        ok();
        tryCompare(answers, "length", 1);
        compare(answers[0].bankers, "");
        compare(answers[0].within, false);

        ask();
        mouseClick(inOverlay(i => i.objectName === "bankerSwitch"));
        inOverlay(i => i.objectName === "bankerField").changed("3|05 09");
        ok();
        tryCompare(answers, "length", 2);
        compare(answers[1].bankers, "3|05 09");
    }

    function test_plainKenoPads() {
        const pad = createTemporaryObject(simplePad, test);
        for (let i = 0; i < 21; ++i)
            mouseClick(named(pad, "ball" + i));
        compare(pad.model.numbers.length, 20);
        compare(pad.model.numbers[0], 2);
        verify(!named(pad, "ball0").selected);
        verify(named(pad, "ball20").selected);
        mouseClick(named(pad, "ball5"));
        compare(pad.model.numbers.indexOf(6), -1);
        pad.model.clear();
        compare(pad.model.numbers, []);

        const omit = createTemporaryObject(omitPad, test);
        compare(named(omit, "playChooser").currentText, "选6");
        compare(named(omit, "randomCount").currentText, "7");
        compare(named(omit, "randomCount").count, 27);
        compare(plain(named(omit, "countText").text), "至少选 6 个号码");
        verify(!named(omit, "cleanRed").visible);
        for (let i = 0; i < 10; ++i)
            mouseClick(named(named(omit, "redPad"), "ball" + i));
        compare(plain(named(omit, "countText").text), "已选 10 个号码，共 210 注");
        verify(named(omit, "cleanRed").visible);
        named(omit, "randomCount").activated(26);
        compare(omit.model.redBuy, 27);
        mouseClick(named(omit, "cleanRed"));
        verify(!named(omit, "cleanRed").visible);
    }
}
