import QtQuick
import QtQuick.Controls
import QtTest
import Kelto.App
import Kelto.Testing

// Step 1 of the filter page for the football pools and the single-match plays in the real
// window on the real server, with two 14-match issues (matches and odds), a goals issue and a
// single-match issue of five 胜平负 matches from testing/fake_data_server: select all and the
// count lines, the odds sources and `od`, the odds menu and the user's odds, the issue switch
// keeping rows, odds and `ss` on one issue, the notice of a ticket changed on the pool page,
// any-9 and goals, the single-match pick page and
// its cards, passes and refusals, and a run with an odds condition over the select-all ticket.
TestKit {
    id: test

    name: "FootballPanels"
    width: 1440
    height: 900

    AppRoot {
        id: app
        width: test.width
        height: test.height
    }

    property Item page: app.stack.currentItem
    property FilterModel model: page && page.filterModel ? page.filterModel : null
    readonly property Item step1: page ? findChild(page, "step1") : null
    readonly property Item panel: step1 ? step1.item : null
    readonly property var issues: [24060, 24061]
    // The pool model of the last pool panel opened; null once it is destroyed.
    property QtObject pool: null
    readonly property int dcIssue: 99002
    readonly property var dcIds: [11, 12, 13, 14, 15]

    function iso(ms) {
        return new Date(ms).toISOString().replace(/\.\d{3}Z$/, "Z");
    }

    function plain(text) {
        return text.replace(/<[^>]*>/g, "");
    }

    function matches(n, issue) {
        const out = [];
        for (let i = 1; i <= n; ++i)
            out.push({
                mid: String(5000 + i),
                league: ["英超", "意甲", "德甲"][i % 3],
                h_cn: "主" + issue + "_" + i,
                a_cn: "客队" + i,
                date: "2030-05-06",
                time: "19:30:00",
                full: ""
            });
        return JSON.stringify(out);
    }

    // Match 1: 2.50 2.50 3.10; match 2: 2.10 3.20 3.50; the others 3.50 1.20 2.00. The second
    // issue shifts every odds by 0.10.
    function oddsRows(issue) {
        const shift = issue === issues[0] ? 0 : 0.1;
        const rows = [];
        for (let i = 1; i <= 14; ++i) {
            const r = i === 1 ? [2.5, 2.5, 3.1] : i === 2 ? [2.1, 3.2, 3.5] : [3.5, 1.2, 2.0];
            rows.push(r.map(v => v + shift));
        }
        return rows;
    }
    function averageOdds(issue) {
        return oddsRows(issue).map(r => r.map(v => v.toFixed(2)).join("\t")).join("\n");
    }

    function dcOdds(k) {
        return [[1.5, 3.1, 4.2], [1.75, 3.1, 3.9], [2.0, 3.1, 3.6], [2.25, 3.2, 3.3], [2.5, 3.2, 2.8]][k];
    }

    function initTestCase() {
        const now = Date.now();
        const close = iso(now + 5 * 86400e3);
        for (const issue of issues) {
            TestHooks.dataSaleIssue(Games.IdZc, issue, close);
            TestHooks.dataDocument(Games.IdZc, issue + ".m", matches(14, issue));
            TestHooks.dataDocument(Games.IdZc, issue + "_1.o", averageOdds(issue));
        }
        // 威廉初赔 of the first issue: 13 lines, so no match gets odds.
        TestHooks.dataDocument(Games.IdZc, issues[0] + ".o", averageOdds(issues[0]).split("\n").slice(0, 13).join("\n"));
        TestHooks.dataSaleIssue(Games.IdJqc, issues[0], close);
        TestHooks.dataDocument(Games.IdJqc, issues[0] + ".m", matches(4, issues[0]));

        const china = new Date(now + 8 * 3600e3);
        const base = Date.UTC(china.getUTCFullYear(), china.getUTCMonth(), china.getUTCDate() + 2, 6, 0);
        const dc = dcIds.map((id, k) => ({
                    id: id,
                    home: "主队" + id,
                    away: "客队" + id,
                    league: ["英超", "意甲", "日职"][k % 3],
                    color: "#ff3f51b5",
                    lose: k % 2 === 0 ? 0 : -1,
                    type: "足球",
                    time: iso(base + k * 600e3)
                }));
        const spf = {};
        const jqs = {};
        dcIds.forEach((id, k) => {
            spf[String(id)] = {
                spf: dcOdds(k)
            };
            jqs[String(id)] = {
                jqs: [3, 4, 5, 6, 7, 8, 9, 10]
            };
        });
        TestHooks.dataSaleIssue(19, dcIssue, iso(base + 86400e3));
        TestHooks.dataDocument(19, dcIssue + ".m", JSON.stringify(dc));
        TestHooks.dataDocument(19, dcIssue + "_1.o", JSON.stringify(spf));
        TestHooks.dataDocument(19, dcIssue + "_2.o", JSON.stringify(jqs));
        syncFromDataServer();
    }

    function init() {
        app.snackBar.dismiss();
        for (const game of [Games.IdZc14, Games.IdRx9, Games.IdJqc])
            TestHooks.clearLocal("s_" + game);
        TestHooks.clearKey("0.s.dc");
        tryCompare(TestHooks, "busy", false);
        Router.go("/");
        tryCompare(app.stack, "depth", 1);
    }

    function cleanup() {
        for (const d of ["okButton", "oddsMenu"]) {
            if (inOverlay(i => i.objectName === d))
                keyClick(Qt.Key_Escape);
        }
        Router.go("/");
        tryCompare(app.stack, "depth", 1);
        // The pool model writes its kept state when it goes.
        tryVerify(() => test.pool === null, 5000, "the pool panel is gone");
    }

    function snackText() {
        return app.snackBar.visible && app.snackBar.contentItem.item ? app.snackBar.contentItem.item.text : "";
    }

    // The filter page of `lt` with its panel made, on an empty basket.
    function open(lt) {
        Router.push("/filter", {
            "lt": lt,
            "i": 0,
            "c": ""
        });
        tryCompare(app.stack, "busy", false);
        compare(page.routePath, "/filter");
        tryVerify(() => model && model.ready, 10000);
        tryVerify(() => panel !== null && panel.selection !== undefined, 10000);
        emptyBasket(page.bucket);
    }

    // A pool panel whose rows show the matches of an issue, with its odds handed over.
    function openPool(lt) {
        open(lt);
        pool = panel.selection;
        tryVerify(() => panel.selection.zc14Model && panel.selection.issue !== 0, 10000);
        tryVerify(() => panel.selection.zc14Model.rows[0].hasMatch, 10000);
        tryCompare(model, "ss", panel.selection.issue);
        // The odds source the tests start from: 平均赔率.
        if (lt !== "IdJqc" && panel.selection.oddsIndex !== 0)
            panel.selection.changeOddsIndex(0);
    }

    // The chooser's choice of `issue`, waited for in the rows.
    function chooseIssue(issue) {
        const chooser = findChild(panel, "issueChooser").model;
        tryVerify(() => chooser.issues.indexOf(issue) >= 0, 5000, "issue " + issue + " offered");
        if (panel.selection.issue !== issue)
            chooser.choose(chooser.issues.indexOf(issue));
        tryVerify(() => zc().rows[0].home === "主" + issue + "_1", 10000, "the matches of " + issue);
        compare(model.ss, issue);
    }

    function zc() {
        return panel.selection.zc14Model;
    }

    function rowCodes() {
        return zc().rows.map(r => r.code);
    }

    function action(name) {
        const a = findChild(panel, name);
        verify(a && a.visible, name);
        return laidOut(a);
    }

    function countText() {
        for (const name of ["countTip", "countText"]) {
            const shown = all(panel, name).filter(l => l.visible);
            if (shown.length > 0)
                return plain(shown[0].text);
        }
        return "";
    }

    function oddsMenuItem(name) {
        mouseClick(action("oddsAction"));
        let item = null;
        tryVerify(() => (item = inOverlay(i => i.objectName === name)) !== null, 5000, name);
        mouseClick(laidOut(item));
    }

    function textDialog() {
        let field = null;
        tryVerify(() => (field = inOverlay(i => i.objectName === "textField" && i.visible)) !== null, 5000, "the text dialog");
        return field;
    }

    function test_zc14SelectAllAndCountLine() {
        openPool("IdZc14");
        compare(countText(), "每场比赛至少选1个号码");
        mouseClick(action("selectAllAction"));
        tryVerify(() => rowCodes().every(c => c === "310"), 5000, "every row 310");
        compare(rowCodes().length, 14);
        compare(countText(), "已选4782969注，9565938元");
        compare(model.co, Array(14).fill("310").join(","));
        shots("source-zc14-wide");
        mouseClick(action("selectAllAction"));
        tryVerify(() => rowCodes().every(c => c === "#"), 5000, "every row #");
        compare(countText(), "每场比赛至少选1个号码");
        compare(model.co, Array(14).fill("#").join(","));
        // No ticket and an empty basket: the run is refused with the count line's words.
        model.run();
        verify(!model.running, "nothing is sent");
        tryVerify(() => snackText() === "每场比赛至少选1个号码", 5000, snackText());
    }

    function test_zc14OddsSources() {
        TestHooks.resetRequests();
        openPool("IdZc14");
        chooseIssue(issues[0]);
        const issue = issues[0];
        compare(panel.selection.oddsIndex, 0, "平均赔率");
        tryVerify(() => model.od.trim() === averageOdds(issue), 10000, "the odds text");
        verify(TestHooks.targets("/v1/c/query/o").some(t => t.indexOf("k=" + issue + "_1&id=6") >= 0), "the average odds asked");
        tryVerify(() => zc().rows[0].oddsTexts.join(" ") === "2.50 2.50 3.10", 5000, "the average odds shown");
        // 13 lines: every match without odds, and still the page's odds text.
        panel.selection.changeOddsIndex(1);
        tryVerify(() => model.od.trim() === averageOdds(issue).split("\n").slice(0, 13).join("\n"), 10000, "the odds text");
        verify(TestHooks.targets("/v1/c/query/o").some(t => t.indexOf("k=" + issue + "&id=6") >= 0), "no key suffix");
        tryVerify(() => zc().rows.every(r => r.oddsTexts.every(t => t === "0.00")), 5000, "no odds shown");
    }

    function test_zc14OddsMenuAndUserOdds() {
        openPool("IdZc14");
        const issue = panel.selection.issue;
        tryVerify(() => model.od.trim() === averageOdds(issue), 10000, "the odds text");
        tryVerify(() => zc().rows[13].hasOdds);
        oddsMenuItem("oddsFirst");
        // The lowest odds: match 1 its 3 (tie with 1 kept in order), match 2 its 3, the others their 1.
        tryVerify(() => rowCodes()[2] === "1", 5000, "首赔 applied");
        compare(rowCodes()[0], "3");
        compare(rowCodes()[1], "3");
        oddsMenuItem("oddsThird");
        tryVerify(() => rowCodes()[2] === "3", 5000, "末赔 applied");
        compare(rowCodes()[1], "0");

        // 13 lines are refused and the dialog stays; 14 pasted lines with blanks are taken.
        oddsMenuItem("oddsEdit");
        const field = textDialog();
        compare(field.text, averageOdds(issue));
        const thirteen = averageOdds(issue).split("\n").slice(0, 13).join("\n");
        field.text = thirteen;
        const ok = inOverlay(i => i.objectName === "okButton");
        tryVerify(() => ok.enabled && ok.Window.window !== null);
        mouseClick(laidOut(ok));
        tryVerify(() => snackText() !== "", 5000, "the refusal is shown");
        tryVerify(() => ok.enabled, 5000, "the check has ended");
        verify(inOverlay(i => i.objectName === "okButton") !== null, "the dialog stays");
        const mine = [];
        for (let i = 0; i < 14; ++i)
            mine.push("1.90 3.30 4.10");
        field.text = mine.join("\n");
        clickPopupButton("okButton");
        tryVerify(() => inOverlay(i => i.objectName === "okButton") === null, 5000, "the dialog closes");
        tryCompare(panel.selection, "oddsIndex", 2);
        tryVerify(() => zc().rows[5].oddsTexts[0] === "1.90", 5000, "the user's odds shown");
        verify(model.od.indexOf("1.90") === 0, "the user's odds handed over");
    }

    function test_zc14IssueSwitchKeepsOneIssue() {
        openPool("IdZc14");
        const first = panel.selection.issue;
        const other = first === issues[0] ? issues[1] : issues[0];
        tryVerify(() => model.od.trim() === averageOdds(first), 10000, "the odds text");
        const chooser = findChild(panel, "issueChooser").model;
        const at = chooser.issues.indexOf(other);
        verify(at >= 0, "the other issue is offered");
        chooser.choose(at);
        // Handed to the page at once, before the matches of that issue come.
        compare(model.ss, other);
        compare(panel.selection.issue, other);
        tryVerify(() => zc().rows[0].home === "主" + other + "_1", 10000, "the other issue's matches");
        tryVerify(() => model.od.trim() === averageOdds(other), 10000, "the odds text");
        compare(model.ss, other);
        compare(JSON.parse(model.filterParams()).p.ss, other);
    }

    // The pool page shares the panel's ticket; a change made there is announced when the filter
    // comes back, and "恢复" puts the panel's own ticket back.
    function test_zc14PoolPageChangeIsAnnounced() {
        TestHooks.clearKey("f_s_" + Games.IdZc14);
        tryCompare(TestHooks, "busy", false);
        openPool("IdZc14");
        const own = Array(14).fill("3").join(",");
        zc().code = own;
        tryCompare(model, "co", own);
        verify(!findChild(panel, "pickNotice").visible, "nothing changed elsewhere yet");

        Router.go("/");
        tryCompare(app.stack, "depth", 1);
        Router.push("/tools_sfc_code_select");
        tryCompare(app.stack, "busy", false);
        tryVerify(() => page.model.zc14Model && page.model.zc14Model.code === own, 10000, "the pool page opens at the panel's ticket");
        const other = Array(14).fill("1").join(",");
        page.model.zc14Model.code = other;
        tryCompare(page.model.zc14Model, "code", other);

        Router.go("/");
        tryCompare(app.stack, "depth", 1);
        openPool("IdZc14");
        compare(zc().code, other);
        const notice = findChild(panel, "pickNotice");
        tryVerify(() => notice.visible, 10000, "the change is announced");
        compare(findChild(notice, "noticeText").text, "选号已在选号工具中更改");
        mouseClick(laidOut(findChild(notice, "restoreButton")));
        tryCompare(model, "co", own);
        verify(!notice.visible, "the notice goes with the old ticket back");
    }

    function test_rx9EightMatches() {
        openPool("IdRx9");
        for (let i = 0; i < 8; ++i)
            zc().rows[i].onClick(3, 0, true);
        tryVerify(() => countText() === "至少选9场比赛", 5000, countText());
        compare(model.co.split(",").filter(c => c === "#").length, 6);
        compare(model.sourceHint, "至少选9场比赛");
        model.run();
        verify(!model.running, "eight matches are no ticket: nothing is sent");
        tryVerify(() => snackText() === "至少选9场比赛", 5000, snackText());
        zc().rows[8].onClick(3, 0, true);
        tryVerify(() => countText() === "已选1注，2元", 5000, countText());
        compare(model.sourceHint, "");
    }

    function test_jqcSelectAll() {
        openPool("IdJqc");
        verify(!findChild(panel, "oddsAction").visible, "no odds menu");
        verify(!findChild(panel, "oddsCard").visible, "no odds card");
        mouseClick(action("selectAllAction"));
        tryVerify(() => rowCodes().length === 8 && rowCodes().every(c => c === "3210"), 5000, "every row 3210");
        compare(countText(), "已选65536注，131072元");
        compare(model.od, "");
    }

    // The pick page opened from the panel's tip, with `picks` (match → outcomes) made in the
    // play `lotType` and confirmed.
    function pickOnDcPage(lotType, picks) {
        TestHooks.resetRequests();
        mouseClick(laidOut(findChild(panel, "pickTip")));
        tryCompare(app.stack, "busy", false);
        tryVerify(() => page.routePath === "/tools_dc_code_select" && page.pickMode, 5000, "the pick page: " + page.routePath + " " + page.pickMode);
        tryVerify(() => page.model && !page.model.busy, 10000);
        page.model.onChangeLotType(lotType);
        tryCompare(page.model, "lotType", lotType);
        const play = lotType === 1 ? "SPF" : "JQS";
        for (const id of Object.keys(picks)) {
            tryVerify(() => page.model.oddsList(Number(id)).length > 0, 5000, "odds of " + id);
            const odds = page.model.oddsList(Number(id));
            verify(page.model.onChangeCode(Number(id), play, picks[id], [odds[0]]));
        }
        mouseClick(laidOut(findChild(page, "confirm")));
        tryCompare(app.stack, "busy", false);
        tryVerify(() => page.routePath === "/filter");
    }

    // Without a ticket brought from the single-match page the panel has none to filter: with
    // an empty basket the run is refused with the panel's own tip and sends nothing.
    function test_dcNoTicketRunsNothing_data() {
        return [
            { tag: "胜平负", lt: "IdDcSpf" },
            { tag: "胜负", lt: "IdDcSf" }
        ];
    }
    function test_dcNoTicketRunsNothing(data) {
        open(data.lt);
        compare(model.game, Games[data.lt]);
        const tip = findChild(panel, "pickTip");
        verify(tip.visible);
        compare(model.sourceHint, tip.text);
        model.run();
        verify(!model.running, "nothing is sent");
        tryVerify(() => snackText() === tip.text, 5000, snackText());
        compare(model.resultCount, -1);
    }

    function test_dcSpfPickCardsPassAndRefusal() {
        open("IdDcSpf");
        verify(findChild(panel, "pickTip").visible);
        pickOnDcPage(1, {
            "11": "3",
            "12": "1",
            "13": "0"
        });
        compare(model.game, Games.IdDcSpf);
        tryVerify(() => panel.selection.matches.length === 3, 10000, "three cards");
        for (const id of [11, 12, 13])
            verify(findChild(panel, "dcCard" + id) !== null, "card " + id);
        tryCompare(findChild(panel, "passBox"), "currentText", "3串1");
        tryVerify(() => panel.selection.bets > 0, 10000, "the server's count");
        compare(model.co, "SPF|11=3,12=1,13=0|3*1|1");
        compare(model.sp, [0, 1, 2].map(k => dcOdds(k).map(v => Number.isInteger(v) ? v.toFixed(1) : String(v)).join(" ")).join(" "));
        compare(countText(), "已选 1 注，最大奖金 " + panel.selection.bonus.toFixed(2) + " 元");
        shots("source-dc-spf");

        // 单关.
        const box = findChild(panel, "passBox");
        box.activated(0);
        compare(model.co, "SPF|11=3,12=1,13=0|1*1|1");
        compare(model.resultCount, -1);

        // Unticking the last outcome of a match is refused and the match keeps it.
        mouseClick(laidOut(findChild(findChild(findChild(panel, "dcCard11"), "odds11"), "odds_0")));
        tryCompare(app.snackBar, "visible", true);
        compare(snackText(), "每场比赛至少选择一个号码");
        compare(panel.selection.picks["11"], "3");
        compare(model.co, "SPF|11=3,12=1,13=0|1*1|1");

        // Select all; unticking one of three outcomes recounts with the pass of every match.
        mouseClick(action("selectAllAction"));
        compare(model.co, "SPF|11=3/1/0,12=3/1/0,13=3/1/0|1*1|1");
        const cards12 = all(panel, "dcCard12");
        compare(cards12.length, 1, "one card of match 12");
        const odds12 = findChild(cards12[0], "odds12");
        mouseClick(laidOut(findChild(odds12, "odds_0")));
        tryCompare(model, "co", "SPF|11=3/1/0,12=1/0,13=3/1/0|3*1|1");
    }

    function test_dcJqsTicketGoesToThePlainPanel() {
        open("IdDcSpf");
        pickOnDcPage(2, {
            "11": "1",
            "12": "2"
        });
        tryCompare(model, "game", Games.IdDcJqs);
        tryVerify(() => panel && findChild(panel, "plainTip") && findChild(panel, "plainTip").visible, 5000, "the plain tip");
        compare(findChild(panel, "plainTip").text, "暂时支持胜负、胜平负过滤，点击选择场次");
        verify(!findChild(panel, "randomAction").visible);
    }

    // Select all, the average odds and an odds-value group: the run's count equals the count
    // of tickets whose matches 1–3 have one to three picked outcomes priced in 0.0~3.0.
    function test_zc14RunWithOddsValue() {
        openPool("IdZc14");
        const issue = panel.selection.issue;
        tryVerify(() => model.od.trim() === averageOdds(issue), 10000, "the odds text");
        mouseClick(action("selectAllAction"));
        tryVerify(() => model.co === Array(14).fill("310").join(","));
        const rows = oddsRows(issue);
        let none = 1;
        for (let m = 0; m < 3; ++m)
            none *= rows[m].filter(v => v > 3.0 + 1e-8).length;
        const expected = (27 - none) * Math.pow(3, 11);
        model.loadTree({
            "m": "",
            "p": [{
                    "m": "",
                    "p": [{
                            "m": "pl.v",
                            "p": {
                                "t": 0,
                                "c": [1, 2, 3],
                                "r": {
                                    "n": 0.0,
                                    "x": 3.0
                                },
                                "n": {
                                    "n": 1,
                                    "x": 3
                                },
                                "d": false
                            },
                            "i": {
                                "t": "赔率数值"
                            }
                        }],
                    "i": {
                        "t": ""
                    }
                }],
            "i": {
                "t": ""
            }
        });
        tryVerify(() => named(page, "runButton").visible);
        mouseClick(named(page, "runButton"));
        tryVerify(() => !model.running && model.resultCount >= 0, 60000);
        compare(model.resultCount, expected);
        const countLabel = () => {
            const row = findChild(page.bucket, "basket0");
            return row ? findChild(row, "count") : null;
        };
        tryVerify(() => countLabel() && countLabel().text.replace(/,/g, "").indexOf(expected + " 行") === 0, 10000,
                  "the basket step of " + expected + ": " + (countLabel() ? countLabel().text : "none"));
    }
}
