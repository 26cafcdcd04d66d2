import QtQuick
import QtQuick.Controls
import QtTest
import Kelto.App
import Kelto.Testing

// The 竞彩足球 ticket on the real QML, model and server, fed by testing/fake_data_server with
// a small fixture of hand-chosen odds: A (SPF 胜 2.56 / 平 3.10, JQS 0 9.15; starts 11:30Z, 19:30 China time), B (SPF 平 2.76,
// RSP 负 1.25; singles not sold) and C (SPF 负 1.85), A and C open for singles, and D to I (open
// for singles) for the passes of eight matches. A pasted ticket replaces the one before, the bonus range, the
// passes that bet singles, China time, the optimiser's plan in money and the page's pass
// table against the server's count. Run under TZ=UTC and TZ=America/New_York.
TestKit {
    id: test

    name: "JcZqTickets"
    width: 1000
    height: 900

    AppRoot {
        id: app
        width: test.width
        height: test.height
    }

    property Item page: app.stack.currentItem
    property var ids: []
    readonly property int poolIssue: 24061

    function iso(ms) {
        return new Date(ms).toISOString().replace(/\.\d{3}Z$/, "Z");
    }

    function initTestCase() {
        // The day after tomorrow (China time), A at 11:30Z and the others after it.
        const china = new Date(Date.now() + 8 * 3600e3);
        const day = new Date(Date.UTC(china.getUTCFullYear(), china.getUTCMonth(), china.getUTCDate() + 2));
        const drawno = day.getUTCFullYear() * 10000 + (day.getUTCMonth() + 1) * 100 + day.getUTCDate();
        const matches = [];
        const odds = {};
        const list = (n, at, v) => Array.from({ length: n }, (_, i) => i === at ? v : 1.5 + i * 0.5);
        for (let k = 0; k < 9; ++k) {
            const id = Number(String(drawno).slice(2) + ("00" + (k + 1)).slice(-3));
            ids.push(id);
            matches.push({
                drawno: drawno,
                itemid: k + 1,
                leaguename: "英超",
                bgcolor: "3f51b5",
                hometeam: "主队" + "ABCDEFGHI"[k],
                awayteam: "客队" + "ABCDEFGHI"[k],
                let: -1,
                disableflag: k === 1 ? 0x155 : 0,
                matchid: 7000 + k,
                time: iso(day.getTime() + (11.5 + k * 0.25) * 3600e3),
                b_date: day.toISOString().slice(0, 10)
            });
            odds[String(id)] = { spf: [1.70, 3.30, 4.10], rsp: [2.20, 3.40, 2.60], bqc: list(9, -1, 0),
                                 jqs: list(8, -1, 0), cbf: list(31, -1, 0) };
        }
        odds[String(ids[0])].spf = [2.56, 3.10, 2.40];
        odds[String(ids[0])].jqs = list(8, 0, 9.15);
        odds[String(ids[1])].spf = [2.20, 2.76, 3.00];
        odds[String(ids[1])].rsp = [1.90, 3.60, 1.25];
        odds[String(ids[2])].spf = [1.95, 3.20, 1.85];
        // Through the test's data server and the server's synchronisation, which also derives
        // the odds document of each match that the optimiser prices from.
        TestHooks.dataDocument(20, "0.m", JSON.stringify(matches));
        TestHooks.dataDocument(20, "0.o", JSON.stringify(odds));
        // A pool issue closing at 20:00 China time.
        const close = new Date(Date.UTC(china.getUTCFullYear(), china.getUTCMonth(), china.getUTCDate() + 3, 12));
        TestHooks.dataSaleIssue(Games.IdZc, poolIssue, iso(close.getTime()));
        syncFromDataServer();
    }

    function init() {
        tryCompare(TestHooks, "busy", false);
    }

    // Opens the page from the home page, or over the page of `beneath` when given.
    function open(beneath) {
        Router.go("/");
        tryCompare(app.stack, "depth", 1);
        if (beneath) {
            Router.push(beneath);
            tryCompare(app.stack, "busy", false);
            tryVerify(() => page.model && !page.model.busy, 10000);
        }
        Router.push("/tools_JcZq_code_select");
        tryCompare(app.stack, "busy", false);
        tryVerify(() => page.model && !page.model.busy, 10000);
        tryVerify(() => findChild(page, "match" + ids[0]) !== null);
        tryVerify(() => {
            const g = findChild(page, "odds" + ids[0] + "SPF");
            return g && g.pickState.showOdds;
        }, 5000, "odds shown");
        page.model.codeText = "";
    }

    function button(id, play, index) {
        const list = findChild(page, "matchList");
        let b = null;
        tryVerify(() => {
            const cards = all(list, "match" + id);
            if (cards.length === 0) {
                list.positionViewAtIndex(ids.indexOf(id) + 1, ListView.Beginning);
                return false;
            }
            const group = findChild(cards[0], "odds" + id + play);
            b = group ? findChild(group, "odds_" + index) : null;
            if (!b)
                return false;
            const y = b.mapToItem(list, 0, 0).y;
            if (y < 50 || y + b.height > list.height) {
                list.contentY += y - list.height / 2;
                return false;
            }
            for (let i = b; i; i = i.parent) {
                if (isPolishScheduled(i))
                    return false;
            }
            return true;
        }, 5000, "button " + index + " of " + play + " of " + id);
        return b;
    }

    function click(id, play, index) {
        const before = page.model.code;
        mouseClick(button(id, play, index));
        tryVerify(() => page.model.code !== before, 5000, "the click changes the ticket");
    }

    function passNames() {
        return page.model.passes.map(p => p.name);
    }

    function paste(text, byKey) {
        Platform.setClipboardText(text);
        const before = page.model.code;
        if (byKey) {
            keyClick(Qt.Key_V, Qt.ControlModifier);
        } else {
            page.pasteCode();
        }
        tryVerify(() => page.model.code !== before, 5000, "the paste changes the ticket");
    }

    // The ticket text with the fixture's letters for the ids.
    function ticket(text) {
        return text.replace(/\b([A-H])(?=[-=])/g, (_, l) => String(ids["ABCDEFGH".indexOf(l)]));
    }

    function text(name) {
        const item = findChild(page, name);
        verify(item !== null, name);
        return item.text.replace(/<[^>]*>/g, "");
    }

    function snackText() {
        return app.snackBar.visible && app.snackBar.contentItem.item ? app.snackBar.contentItem.item.text : "";
    }

    function waitSnack(text) {
        tryVerify(() => snackText() === text, 5000, "the notification " + text + " (shown: " + snackText() + ")");
    }

    // A paste keeps only what can be bought and names the rest; Ctrl+C then copies the ticket
    // kept. A text with nothing left, or a multiple outside 1…999999, leaves the ticket as it was.
    function test_pasteKeepsWhatCanBeBought() {
        open();
        paste(ticket("SPF|A=3,C=0|2*1|1"), true);
        paste(ticket("SPF|A=9/1,C=0|2*1|2").replace("|2*1", ",269999999=3|2*1"), true);
        const kept = ticket("SPF|A=1,C=0|2*1|2");
        compare(page.model.code, kept);
        waitSnack("已去掉无法投注的选项：001 胜平负 9、999 胜平负 3");
        tryVerify(() => text("summary") === "已选 2 场,金额 4 元", 5000, text("summary"));
        Platform.setClipboardText("");
        keyClick(Qt.Key_C, Qt.ControlModifier);
        tryVerify(() => Platform.clipboardText() === kept, 5000, "Ctrl+C copies the ticket kept");
        for (const refused of [[ticket("SPF|A=9|1*1|1"), "无效号码:\n" + ticket("SPF|A=9|1*1|1")],
                               [ticket("SPF|A=3|1*1|0"), "倍数有误：0（倍数为 1 至 999999）"],
                               [ticket("SPF|A=3|1*1|1000000"), "倍数有误：1000000（倍数为 1 至 999999）"]]) {
            Platform.setClipboardText(refused[0]);
            keyClick(Qt.Key_V, Qt.ControlModifier);
            waitSnack(refused[1]);
            compare(page.model.code, kept);
        }
    }

    function test_pasteReplacesTheTicket_data() {
        return [{ tag: "menu", byKey: false }, { tag: "Ctrl+V", byKey: true },
                { tag: "Ctrl+V on the multiple", byKey: true, inField: true }];
    }

    function test_pasteReplacesTheTicket(data) {
        open();
        const a = ids[0];
        click(a, "SPF", 0);
        click(a, "SPF", 1);
        click(a, "JQS", 2);
        compare(page.model.matchCount, 1);
        if (data.inField) {
            const value = findChild(findChild(page, "multiple"), "value");
            value.forceActiveFocus(Qt.TabFocusReason);
            tryVerify(() => value.activeFocus, 5000, "the multiple has the focus");
        }
        paste(ticket("ZHH|A-SPF=3,B-RSP=0|2*1|1"), data.byKey);
        compare(page.model.code, ticket("ZHH|A-SPF=3,B-RSP=0|2*1|1"));
        tryVerify(() => text("summary") === "已选 2 场,金额 2 元", 5000, text("summary"));
        const picks = page.model.list.data(page.model.list.index(1, 0), 0x100 + 18);
        compare(picks.SPF, "3");
        verify(picks.JQS === undefined, JSON.stringify(picks));
        compare(passNames(), ["2串1"]);
        // 2 × 2.56 × 1.25, with the odds of the pasted picks only.
        tryCompare(page.model, "maxBonus", "6.40");
        click(a, "SPF", 2);
        compare(page.model.code, ticket("ZHH|A-SPF=3/0,B-RSP=0|2*1|1"));
        tryCompare(page.model, "bets", 2);
        compare(page.model.moneyStr, "4");
    }

    // Ctrl+V pastes whatever happened before it: the action sheet opened and closed, a copy by
    // Ctrl+C, the league filter, another football page left open beneath.
    function test_pasteByKeyAfter_data() {
        return [{ tag: "the action sheet", before: "sheet" }, { tag: "Ctrl+C", before: "copy" },
                { tag: "the league filter", before: "leagues" },
                { tag: "北单 beneath", route: "/tools_dc_code_select" },
                { tag: "a pool page beneath", route: "/tools_rx9_code_select" }];
    }

    function test_pasteByKeyAfter(data) {
        open(data.route);
        click(ids[0], "SPF", 0);
        if (data.before === "sheet") {
            mouseClick(findChild(page, "menuButton"));
            const sheet = findChild(page, "actionSheet") ?? findChild(app, "actionSheet");
            tryVerify(() => sheet.opened, 5000, "the sheet opens");
            keyClick(Qt.Key_Escape);
            tryVerify(() => !sheet.visible, 5000, "the sheet closes");
        } else if (data.before === "copy") {
            keyClick(Qt.Key_C, Qt.ControlModifier);
            tryVerify(() => Platform.clipboardText() === page.model.code, 5000, "the copy");
        } else if (data.before === "leagues") {
            const panel = findChild(page, "filterPanel");
            const shown = panel.visible;
            mouseClick(findChild(app, "filterButton"));
            tryVerify(() => panel.visible !== shown, 5000, "the league filter toggles");
        }
        paste(ticket("ZHH|A-SPF=3,B-RSP=0|2*1|1"), true);
        compare(page.model.code, ticket("ZHH|A-SPF=3,B-RSP=0|2*1|1"));
    }

    // And the other way round: a pool page over 竞彩 takes Ctrl+V itself.
    function test_poolPasteOverJcZq() {
        open();
        Router.push("/tools_rx9_code_select");
        tryCompare(app.stack, "busy", false);
        tryVerify(() => page.model && page.model.zc14Model && !page.model.busy, 10000);
        const nine = "3,3,3,3,3,3,3,3,3,#,#,#,#,#";
        Platform.setClipboardText(nine);
        keyClick(Qt.Key_V, Qt.ControlModifier);
        tryCompare(page.model.zc14Model, "code", nine, 5000);
        tryCompare(page.model, "count", 1);
    }

    function test_bonusRange() {
        open();
        paste(ticket("ZHH|A-SPF=3,A-JQS=0,B-SPF=1|2*1|1"), false);
        tryCompare(page.model, "bonusRange", "14.14~50.50");
        compare(text("bonus"), "奖金 14.14~50.50 元");
        findChild(page, "matchList").positionViewAtBeginning();
        shots("jczq-tickets-range");
    }

    function test_passesOfSingles() {
        open();
        const [a, b, c] = ids;
        click(a, "SPF", 0);
        click(b, "SPF", 1);
        click(c, "SPF", 2);
        for (const name of ["单关", "2串3", "3串6", "3串7"])
            verify(passNames().indexOf(name) < 0, name);
        compare(passNames(), ["2串1", "3串1", "3串3", "3串4"]);
        click(b, "SPF", 1);
        compare(passNames(), ["单关", "2串1", "2串3"]);
        page.model.onChangePass("2串3", true);
        tryCompare(page.model, "bets", 3);
        paste(ticket("ZHH|A-SPF=3,B-RSP=0|2*1,1*1|1"), false);
        verify(passNames().indexOf("单关") < 0);
        compare(page.model.code, ticket("ZHH|A-SPF=3,B-RSP=0|2*1|1"));
        tryCompare(page.model, "bets", 1);
        // The matches left out of the read ticket are collapsed.
        findChild(page, "matchList").positionViewAtEnd();
        shots("jczq-tickets-collapsed");
    }

    // Removing the last 比分 pick brings back the passes over four matches.
    function test_correctScoreCutIsUndone() {
        open();
        for (const id of [ids[0], ids[2], ids[3], ids[4], ids[5]])
            click(id, "SPF", 0);
        verify(passNames().indexOf("5串1") >= 0);
        click(ids[0], "CBF", 0);
        verify(passNames().indexOf("5串1") < 0);
        click(ids[0], "CBF", 0);
        verify(passNames().indexOf("5串1") >= 0, passNames().join(" "));
    }

    function test_chinaTime() {
        open();
        compare(page.model.list.data(page.model.list.index(1, 0), 0x100 + 14), "19:30");
        Router.go("/");
        tryCompare(app.stack, "depth", 1);
        const chooser = Qt.createQmlObject("import Kelto.App; IssueChooserModel {}", test);
        chooser.init(Games.IdZc);
        tryVerify(() => chooser.issues.length > 0, 5000);
        chooser.chooseSale();
        tryVerify(() => chooser.dateText !== "-", 5000);
        verify(chooser.dateText.endsWith(" 20:00"), chooser.dateText);
        chooser.destroy();
    }

    // Every pass of the page's table on N one-option matches counts its M bets on the server.
    function test_everyPassCountsItsBets() {
        open();
        for (let n = 1; n <= 8; ++n) {
            const items = [0, 2, 3, 4, 5, 6, 7, 8].slice(0, n).map(i => ids[i] + "=3");
            const code = "SPF|" + items.join(",") + "|" + n + "*1|1";
            page.model.codeText = code;
            tryCompare(page.model, "code", code);
            for (const name of passNames().filter(p => Number(p.split("串")[0]) === n)) {
                for (const p of page.model.passes)
                    page.model.onChangePass(p.name, p.name === name);
                const bets = name === "单关" ? 1 : Number(name.split("串")[1]);
                tryCompare(page.model, "bets", bets, 5000, name);
            }
        }
    }

    function test_optimiser() {
        open();
        paste(ticket("SPF|A=3/1,B=1,C=0|2*1|1"), false);
        tryCompare(page.model, "bets", 5);
        page.optimise();
        tryCompare(app.stack, "busy", false);
        tryVerify(() => page.model instanceof JcZqBonusModel && !page.model.busy && page.model.count === 5, 10000);
        compare(findChild(page, "opt1").text, "中奖优先");
        const rows = page.model.rows;
        const singles = [];
        for (let i = 0; i < 5; ++i)
            singles.push(rows.data(rows.index(i, 0), 0x100 + 2));
        compare(singles.sort(), ["9.48", "10.22", "11.46", "14.14", "17.12"].sort());
        // At multiple 1: A 平, B 平, C 负 win three rows at once.
        tryCompare(page.model, "money", "9.48~38.80", 5000);
        compare(text("money"), "理论奖金 9.48~38.80 元");
        // Every change of a multiple asks again: the row of 17.12 twice.
        for (let i = 0; i < 5; ++i) {
            if (rows.data(rows.index(i, 0), 0x100 + 2) === "17.12")
                page.model.plusBonus(i);
        }
        tryCompare(page.model, "money", "9.48~55.92", 5000);
        shots("jczq-bonus-rows");
        for (let type = 0; type < 3; ++type) {
            page.model.plan = "300";
            page.model.changeOptType(type);
            let sum = 0;
            for (let i = 0; i < 5; ++i)
                sum += rows.data(rows.index(i, 0), 0x100 + 5);
            compare(sum, 150, "method " + type);
            compare(page.model.buy, 300, "method " + type);
        }
        let said = "";
        const listen = t => said = t;
        page.model.message.connect(listen);
        page.model.plan = "8";
        page.model.changeOptType(0);
        compare(said, "计划购买不能少于 10 元");
        page.model.message.disconnect(listen);

        // The plan field takes money only: a refused value says why and keeps the rows.
        const multiples = () => Array.from({ length: 5 }, (_, i) => rows.data(rows.index(i, 0), 0x100 + 5));
        const kept = multiples();
        const field = findChild(page, "plan");
        for (const refused of [["abc", "计划购买请填写金额（元）"], ["99999999", "计划购买不能超过 100000 元"]]) {
            field.forceActiveFocus(Qt.TabFocusReason);
            field.selectAll();
            keySequence("Backspace");
            for (const c of refused[0])
                keyClick(c);
            keyClick(Qt.Key_Return);
            waitSnack(refused[1]);
            compare(multiples(), kept);
            compare(page.model.buy, 300);
        }
    }

    // A 总进球 pick reads as goals on the optimiser's rows.
    function test_optimiserGoalTitles() {
        open();
        paste(ticket("ZHH|A-JQS=0,C-SPF=0|2*1|1"), false);
        tryCompare(page.model, "bets", 1);
        page.optimise();
        tryCompare(app.stack, "busy", false);
        tryVerify(() => page.model instanceof JcZqBonusModel && !page.model.busy && page.model.count === 1, 10000);
        const items = page.model.rows.data(page.model.rows.index(0, 0), 0x100 + 1);
        verify(JSON.stringify(items).indexOf("0球") >= 0, JSON.stringify(items));
        shot("jczq-bonus-goals");
        // The largest plan still fits the columns.
        page.model.plan = "100000";
        page.model.changeOptType(0);
        compare(page.model.buy, 100000);
        shot("jczq-bonus-largest-plan");
    }
}
