import QtQuick
import QtQuick.Controls
import QtTest
import Kelto.App
import Kelto.Testing

// The four football-pool pages on the real QML, model and server, with an issue of each pool
// given by testing/fake_data_server (matches, and the average odds of the 14 matches): rows and
// odds colours, picks by odds rank, typed and pasted tickets, the user's odds, the kept state,
// the 9-match tickets, the compound split and the goals and half/full-time rows.
TestKit {
    id: test

    name: "ZcSelect"
    width: 1000
    height: 900

    AppRoot {
        id: app
        width: test.width
        height: test.height
    }

    property Item page: app.stack.currentItem
    readonly property int issue: 24050

    function iso(ms) {
        return new Date(ms).toISOString().replace(/\.\d{3}Z$/, "Z");
    }

    function matches(n) {
        const out = [];
        for (let i = 1; i <= n; ++i)
            out.push({
                mid: i === 2 ? "0" : String(5000 + i),
                league: ["英超", "意甲", "德甲"][i % 3],
                h_cn: "主队" + i,
                a_cn: "客队" + i,
                date: "2030-05-06",
                time: "19:30:00",
                full: ""
            });
        return out;
    }

    // Row 1: 2.50 2.50 3.10; row 2: 2.10 3.20 3.50; the others 3.50 1.20 2.00.
    function averageOdds() {
        const lines = [];
        for (let i = 1; i <= 14; ++i)
            lines.push(i === 1 ? "2.50\t2.50\t3.10" : i === 2 ? "2.10\t3.20\t3.50" : "3.50\t1.20\t2.00");
        return lines.join("\n");
    }

    function numbers(count) {
        const out = [];
        for (let i = 0; i < count; ++i)
            out.push((1.5 + i * 0.1).toFixed(2));
        return out.join(" ");
    }

    function initTestCase() {
        const close = iso(Date.now() + 5 * 86400e3);
        // The announced issue of each pool with its matches, as a fixture of the test's data
        // server; the 14-match and any-9 pools keep their draws and documents as game 6.
        const announced = (game, n, since) => ({ game: game, issue: issue, close: close, since: since,
                                                 matches: matches(n) });
        TestHooks.dataFixture(JSON.stringify({
            issues: [announced(Games.IdZc, 14, 1), announced(Games.IdJqc, 4, 2), announced(Games.IdBqc, 6, 3)],
            documents: [{ game: Games.IdZc, key: issue + "_1.o", since: 4, text: averageOdds() },
                        { game: Games.IdZc, key: issue + ".o", since: 5, text: averageOdds() }]
        }));
        syncFromDataServer();
    }

    function init() {
        for (const game of [Games.IdZc14, Games.IdRx9, Games.IdJqc, Games.IdBqc])
            TestHooks.clearLocal("s_" + game);
        tryCompare(TestHooks, "busy", false);
    }

    function cleanup() {
        leave();
    }

    // Back to the start page, once the pool page and its model (which saves the state) are gone.
    function leave() {
        const left = [];
        for (let i = 1; i < app.stack.depth; ++i)
            left.push(app.stack.get(i));
        Router.go("/");
        tryCompare(app.stack, "depth", 1);
        // A deleted item reads as having no objectName at all.
        tryVerify(() => left.every(p => !p || p.objectName === undefined), 5000, "the pool pages are gone");
    }

    function open(route) {
        Router.go("/");
        tryCompare(app.stack, "depth", 1);
        Router.push(route);
        tryCompare(app.stack, "busy", false);
        tryVerify(() => page.model && page.model.zc14Model && page.model.issue === issue, 10000);
        tryVerify(() => page.model.zc14Model.rows[0].hasMatch, 10000);
    }

    function zc() {
        return page.model.zc14Model;
    }

    function snackText() {
        return app.snackBar.visible && app.snackBar.contentItem.item ? app.snackBar.contentItem.item.text : "";
    }

    function dismissSnack() {
        app.snackBar.dismiss();
        tryVerify(() => !app.snackBar.visible);
    }

    function countText() {
        return findChild(page, "countTip").text.replace(/<[^>]*>/g, "");
    }

    // Opens the sheet, waits for it to stand, and runs the action.
    function action(key) {
        tryVerify(() => !page.sheet.visible);
        mouseClick(findChild(page, "actionsButton"));
        tryVerify(() => page.sheet.opened);
        let button = null;
        tryVerify(() => (button = inOverlay(i => i.objectName === "act_" + key)) !== null);
        mouseClick(button);
    }

    function setTicket(text) {
        zc().code = text;
        tryCompare(zc(), "code", text, 5000);
    }

    function dialogField() {
        let field = null;
        tryVerify(() => (field = inOverlay(i => i.objectName === "textField")) !== null);
        return field;
    }

    function test_rowsOddsAndPicksByRank() {
        open("/tools_sfc_code_select");
        compare(page.title, "足彩14场 - 选号");
        tryVerify(() => zc().rows[0].hasOdds, 10000);
        let rows = 0;
        for (let i = 1; i <= 14; ++i)
            rows += findChild(page, "code310_" + i) !== null ? 1 : 0;
        compare(rows, 14);
        // 2.10 3.20 3.50: blue, dark yellow, red.
        const second = findChild(page, "code310_2");
        const colours = [3, 1, 0].map(v => String(findChild(second, "outcome" + v).oddsColor));
        compare(colours, OddsPalette.colorOdds.map(String));
        compare(findChild(second, "outcome3").oddsLabel, "2.10");
        // No share on the 14-match page.
        verify(!findChild(page, "shareButton").visible);
        compare(countText(), "每场比赛至少选1个号码");

        action("first");
        tryCompare(zc(), "code", "3,3," + Array(12).fill("1").join(","));
        verify(!page.sheet.opened);
        compare(countText(), "已选1注，2元");
        action("second");
        tryCompare(zc(), "code", "1,1," + Array(12).fill("0").join(","));
        shot("zc14-odds");
    }

    function test_pasteAndTypedTickets() {
        open("/tools_sfc_code_select");
        Platform.setClipboardText("30000003301031");
        action("paste");
        tryCompare(zc(), "code", "3,0,0,0,0,0,0,3,3,0,1,0,3,1");
        compare(countText(), "已选1注，2元");
        // A text the parser refuses: the server's message, the ticket kept.
        Platform.setClipboardText("3333");
        tryVerify(() => Platform.clipboardText() === "3333", 5000, "the clipboard holds the ticket");
        // Shortcuts wait for the closing sheet to be gone; a notice left by an earlier step
        // must not pass for the server's answer, which would then replace the next notice.
        tryVerify(() => !page.sheet.visible);
        dismissSnack();
        keyClick(Qt.Key_V, Qt.ControlModifier);
        tryVerify(() => snackText() !== "", 10000);
        compare(zc().code, "3,0,0,0,0,0,0,3,3,0,1,0,3,1");
        Platform.setClipboardText("");
        // The X clipboard takes the new text asynchronously.
        tryVerify(() => Platform.clipboardText() === "", 5000, "the clipboard is empty");
        dismissSnack();
        keyClick(Qt.Key_V, Qt.ControlModifier);
        tryVerify(() => snackText() === "空白号码", 5000, "空白号码");
        // "修改号码" hands the typed text to the parser.
        action("edit");
        const field = dialogField();
        const box = popupOf(field);
        field.text = "31,1,1,1,1,1,1,1,1,1,1,1,1,1";
        keyClick(Qt.Key_Return);
        tryCompare(zc(), "code", "31,1,1,1,1,1,1,1,1,1,1,1,1,1");
        compare(countText(), "已选2注，4元");
        // Ctrl+C copies it, once the dialog and the sheet it came from have gone: a modal popup
        // takes the keys until its closing transition has ended.
        waitGone(box, "修改号码");
        tryVerify(() => !page.sheet.visible, 5000, "the sheet has closed");
        keyClick(Qt.Key_C, Qt.ControlModifier);
        tryVerify(() => Platform.clipboardText() === zc().code, 5000, "the copy");
        tryVerify(() => snackText() === "复制完毕!");
    }

    function test_userOdds() {
        open("/tools_sfc_code_select");
        tryVerify(() => zc().rows[0].hasOdds, 10000);
        action("odds");
        let field = dialogField();
        compare(field.text.split("\n")[0], "2.50\t2.50\t3.10");
        field.text = numbers(39);
        const ok = inOverlay(i => i.objectName === "okButton");
        waitOpened(popupOf(ok), "赔率");
        mouseClick(ok);
        tryVerify(() => snackText().indexOf("无效赔率") === 0);
        verify(dialogField() !== null, "the dialog stays open");
        field = dialogField();
        field.text = numbers(42);
        // The refusal's snack bar may lie over the dialog's buttons: it goes first.
        app.snackBar.dismiss();
        tryVerify(() => !app.snackBar.visible);
        mouseClick(inOverlay(i => i.objectName === "okButton"));
        // Closed once the server has checked the odds.
        tryVerify(() => inOverlay(i => i.objectName === "textField") === null, 10000, "the odds are taken");
        tryCompare(page.model, "oddsIndex", 2, 5000);
        // The box marks a source once its odds are in force.
        tryCompare(findChild(page, "oddsBox"), "currentText", "自定义");
        tryVerify(() => zc().rows[0].oddsTexts[0] === "1.50", 5000);
        compare(zc().rows[13].oddsTexts[2], (1.5 + 41 * 0.1).toFixed(2));
    }

    function test_keptStateAndSource() {
        open("/tools_rx9_code_select");
        page.model.changeOddsIndex(1);
        setTicket("3,1,0,3,1,0,3,1,0,3,#,#,#,#");
        compare(countText(), "已选10注，20元");
        leave();
        open("/tools_rx9_code_select");
        tryCompare(zc(), "code", "3,1,0,3,1,0,3,1,0,3,#,#,#,#");
        compare(page.model.oddsIndex, 1);
        tryCompare(findChild(page, "oddsBox"), "currentText", "威廉初赔");
        // An unknown stored source reads as "平均赔率".
        leave();
        LocalPrefs.setValue("s_17", JSON.stringify({ oid: 5, code: "" }));
        open("/tools_rx9_code_select");
        compare(page.model.oddsIndex, 0);
        tryCompare(findChild(page, "oddsBox"), "currentText", "平均赔率");
    }

    function test_nineMatchTickets() {
        open("/tools_rx9_code_select");
        verify(findChild(page, "shareButton").visible);
        setTicket("3,1,0,3,1,0,3,1,0,3,#,#,#,#");
        Platform.setClipboardText("");
        action("nine");
        tryVerify(() => snackText() === "号码复制完毕!", 5000);
        const lines = Platform.clipboardText().split("\n");
        compare(lines[0], "// " + Settings.user + "_任选9场_" + issue + "期");
        compare(lines[1], "");
        compare(lines.length, 12);
        compare(lines[2], "310310310#####");
        // Sharing copies the share text on the desktop.
        tryVerify(() => !page.sheet.visible);
        mouseClick(findChild(page, "shareButton"));
        tryVerify(() => Platform.clipboardText().indexOf("// " + Settings.user + "\n// 🔥 足彩9场 ") === 0);
    }

    // The copied text holds no bankers, and the copy says so.
    function test_rx9CopyTellsOfTheBankers() {
        open("/tools_rx9_code_select");
        setTicket("31,31,3,3,3,3,3,3,3,3,#,#,#,#");
        verify(zc().setBanker(1, true));
        tryCompare(zc(), "bankerCount", 1);
        tryVerify(() => !page.sheet.visible);
        dismissSnack();
        keyClick(Qt.Key_C, Qt.ControlModifier);
        tryVerify(() => snackText() === "号码复制完毕!胆码未随号码复制", 5000, snackText());
        compare(Platform.clipboardText(), zc().code);
        verify(zc().setBanker(1, false));
        tryCompare(zc(), "bankerCount", 0);
        dismissSnack();
        keyClick(Qt.Key_C, Qt.ControlModifier);
        tryVerify(() => snackText() === "号码复制完毕!", 5000, snackText());
    }

    function test_splitKeepsTheSheet() {
        open("/tools_jqc_code_select");
        action("split");
        tryVerify(() => page.routePath === "/tools_split_fs");
        compare(page.argument.id, Games.IdJqc);
        compare(page.argument.code, "#,#,#,#,#,#,#,#");
        Router.pop();
        tryVerify(() => page.routePath === "/tools_jqc_code_select");
        tryVerify(() => page.sheet.opened);
        keyClick(Qt.Key_Escape);
        tryVerify(() => !page.sheet.opened);
    }

    function test_goalsAndHalfFullRows() {
        open("/tools_jqc_code_select");
        compare(findChild(findChild(page, "match1"), "outcome3").text, "3+");
        action("clear");
        tryCompare(zc(), "code", "#,#,#,#,#,#,#,#");
        compare(countText(), "每场比赛至少选1个号码");
        action("all");
        tryCompare(zc(), "code", Array(8).fill("3210").join(","));
        compare(countText(), "已选65536注，131072元");
        verify(findChild(page, "oddsCard").visible === false);
        compare(TestHooks.targets("/v1/c/query/o").length, 0);
        page.flick.contentY = 0;
        shot("jqc");

        open("/tools_bqc_code_select");
        compare(page.title, "6场半全场 - 标准选号");
        const first = findChild(page, "match1");
        mouseClick(findChild(first, "outcome3"));
        tryCompare(zc(), "code", "3,#,#,#,#,#,#,#,#,#,#,#");
        compare(countText(), "每场比赛至少选1场比赛");
        shot("bqc");
    }

    // Narrows the program until the first row is `target` wide.
    function fitRowWidth(target) {
        const row = () => findChild(page, "code310_1");
        for (let i = 0; i < 8 && row().width !== target; ++i) {
            app.width += target - row().width;
            laidOut(row());
        }
        compare(row().width, target);
    }

    function test_leagueColumnNeedsRoom() {
        open("/tools_sfc_code_select");
        fitRowWidth(299);
        verify(!findChild(findChild(page, "code310_1"), "matchInfo").visible);
        shot("zc14-299");
        fitRowWidth(300);
        verify(findChild(findChild(page, "code310_1"), "matchInfo").visible);
        shot("zc14-300");
        app.width = test.width;
    }

    function test_pickerPanel() {
        let result = "pending";
        Helpers.showCodePicker(app, Games.IdJqc, "3,3,3,3,3,3,3,31").then(r => result = r);
        let panel = null;
        tryVerify(() => (panel = inOverlay(i => i.objectName === "codePanel")) !== null && panel.item);
        tryVerify(() => panel.item.model.zc14Model && panel.item.model.zc14Model.code === "3,3,3,3,3,3,3,31", 5000);
        mouseClick(findChild(panel.item, "outcome0"));
        tryVerify(() => panel.item.model.zc14Model.code.indexOf("30,") === 0);
        mouseClick(inOverlay(i => i.text === "确定"));
        tryVerify(() => result !== "pending");
        compare(result, "30,3,3,3,3,3,3,31");
    }
}
