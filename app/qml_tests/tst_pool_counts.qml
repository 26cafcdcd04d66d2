import QtQuick
import QtQuick.Controls
import QtTest
import Kelto.App
import Kelto.Testing

// The bets the four pool pages show, picked through the page, against an enumeration written
// here: 足彩14场 the product over the 14 matches, 任九 the sum over every 9-match subset of the
// picked matches of the product of their picks, 6场半全场 over the 12 half/full positions and
// 4场进球 over the 8 team-goal positions; the typed ticket and the 9-match tickets as well,
// and the any-9 bankers (胆), which every counted choice holds. The pool issue comes from
// testing/fake_data_server.
TestKit {
    id: test

    name: "PoolCounts"
    width: 1000
    height: 900

    AppRoot {
        id: app
        width: test.width
        height: test.height
    }

    property Item page: app.stack.currentItem
    readonly property int issue: 24071

    function iso(ms) {
        return new Date(ms).toISOString().replace(/\.\d{3}Z$/, "Z");
    }

    function matches(n) {
        const out = [];
        for (let i = 1; i <= n; ++i)
            out.push({ mid: String(6000 + i), league: "英超", h_cn: "主队" + i, a_cn: "客队" + i,
                       date: "2030-05-06", time: "19:30:00", full: "" });
        return JSON.stringify(out);
    }


    // The issue and its matches come from the test's data server through the server's own
    // synchronisation, which runs when the server starts with a data server set.
    function initTestCase() {
        const close = iso(Date.now() + 5 * 86400e3);
        for (const game of [Games.IdZc, Games.IdJqc, Games.IdBqc])
            TestHooks.dataSaleIssue(game, issue, close);
        TestHooks.dataDocument(Games.IdZc, issue + ".m", matches(14));
        TestHooks.dataDocument(Games.IdJqc, issue + ".m", matches(4));
        TestHooks.dataDocument(Games.IdBqc, issue + ".m", matches(6));
        syncFromDataServer();
    }

    function init() {
        for (const game of [Games.IdZc14, Games.IdRx9, Games.IdJqc, Games.IdBqc])
            TestHooks.clearLocal("s_" + game);
        tryCompare(TestHooks, "busy", false);
    }

    function cleanup() {
        Router.go("/");
        tryCompare(app.stack, "depth", 1);
        // The pool model saves its state as it goes.
        tryCompare(TestHooks, "busy", false);
    }

    function open(route) {
        Router.go("/");
        tryCompare(app.stack, "depth", 1);
        Router.push(route);
        tryCompare(app.stack, "busy", false);
        tryVerify(() => page.model && page.model.zc14Model && page.model.issue === issue, 10000);
        tryVerify(() => page.model.zc14Model.rows[0].hasMatch, 10000);
        page.model.zc14Model.clean();
    }

    function zc() {
        return page.model.zc14Model;
    }

    function countText() {
        return findChild(page, "countTip").text.replace(/<[^>]*>/g, "");
    }

    function shown(n) {
        return n > 0 ? "已选" + n + "注，" + 2 * n + "元" : null;
    }

    // Scrolls a button into the page and clicks it; the ticket changes.
    function press(button) {
        const before = zc().code;
        click(button);
        tryVerify(() => zc().code !== before, 5000, "the click changes the ticket " + before);
    }

    function click(button) {
        const flick = page.flick;
        tryVerify(() => {
            const y = button.mapToItem(flick, 0, 0).y;
            // Clear of the bars that may lie over the list's ends.
            if (y < 60 || y + button.height > flick.height - 160) {
                flick.contentY = Math.max(0, flick.contentY + y - flick.height / 2);
                return false;
            }
            return true;
        }, 5000, "the button in sight");
        mouseClick(button);
    }

    // Clicks the first `counts[i]` outcomes of every position i; `buttons(i)` lists them.
    function pick(counts, buttons) {
        for (let i = 0; i < counts.length; ++i) {
            const list = buttons(i);
            for (let k = 0; k < counts[i]; ++k)
                press(list[k]);
        }
    }

    // Every combination of one pick per position, counted one by one.
    function product(counts) {
        let n = 0;
        const walk = i => {
            if (i === counts.length) {
                ++n;
                return;
            }
            for (let k = 0; k < counts[i]; ++k)
                walk(i + 1);
        };
        walk(0);
        return n;
    }

    // Σ over the 9-match subsets of the picked matches that hold every banker of the products.
    function anyNine(counts, bankers) {
        const picked = [];
        for (let i = 0; i < counts.length; ++i) {
            if (counts[i] > 0)
                picked.push(i);
        }
        let total = 0;
        const walk = (from, chosen) => {
            if (chosen.length === 9) {
                if (bankers.every(b => chosen.indexOf(b) >= 0))
                    total += chosen.reduce((p, i) => p * counts[i], 1);
                return;
            }
            for (let j = from; j < picked.length; ++j)
                walk(j + 1, chosen.concat([picked[j]]));
        };
        walk(0, []);
        return total;
    }

    function rowButtons(i) {
        const row = findChild(page, "code310_" + (i + 1));
        return ["outcome3", "outcome1", "outcome0"].map(n => findChild(row, n));
    }

    function test_fourteen_data() {
        return [{ tag: "one 3, thirteen 2s", counts: [3].concat(Array(13).fill(2)), bets: 24576 }];
    }

    function test_fourteen(data) {
        open("/tools_sfc_code_select");
        pick(data.counts, rowButtons);
        compare(product(data.counts), data.bets);
        compare(zc().count, data.bets);
        compare(countText(), shown(data.bets));
    }

    function test_anyNine_data() {
        return [
            { tag: "2 on all 14", counts: Array(14).fill(2), bankers: [], bets: 1025024 },
            { tag: "3,3,2,2 and ten 1s", counts: [3, 3, 2, 2].concat(Array(10).fill(1)), bankers: [],
              bets: 26572 },
            { tag: "3,3,2,2 and ten 1s, the 3s as 胆", counts: [3, 3, 2, 2].concat(Array(10).fill(1)),
              bankers: [0, 1], bets: 17712 },
            { tag: "nine 1s and one 3", counts: Array(9).fill(1).concat([3, 0, 0, 0, 0]), bankers: [],
              bets: 28 },
            { tag: "nine 1s and one 3, the 3 as 胆", counts: Array(9).fill(1).concat([3, 0, 0, 0, 0]),
              bankers: [9], bets: 27 },
            { tag: "eight matches", counts: Array(8).fill(2).concat(Array(6).fill(0)), bankers: [],
              bets: 0 }
        ];
    }

    function test_anyNine(data) {
        open("/tools_rx9_code_select");
        pick(data.counts, rowButtons);
        for (const b of data.bankers) {
            const row = findChild(page, "code310_" + (b + 1));
            click(findChild(row, "banker"));
            tryVerify(() => zc().rows[b].banker, 5000, "row " + (b + 1) + " a banker");
        }
        if (data.bankers.length > 0) {
            page.flick.contentY = 0;
            shots("rx9-bankers-" + data.bankers.length);
        }
        compare(anyNine(data.counts, data.bankers), data.bets);
        compare(zc().count, data.bets);
        if (data.bets > 0)
            compare(countText(), shown(data.bets));
        // The 9-match tickets hold as many bets as the page counts.
        if (data.bets > 0 && data.bets < 100)
            compare(nineTicketBets(), data.bets);
        // The typed ticket counts the same, without bankers: a ticket text has none.
        const text = zc().code;
        zc().clean();
        tryVerify(() => zc().count === 0);
        zc().code = text;
        tryCompare(zc(), "count", anyNine(data.counts, []), 5000);
        compare(zc().bankerCount, 0);
    }

    // The bets of the page's 9-match tickets ("复制转9号码"), counted one ticket at a time.
    function nineTicketBets() {
        let kind = "", out = "";
        page.model.toNine("me", (k, t) => {
            kind = k;
            out = t;
        });
        tryVerify(() => kind !== "", 5000);
        compare(kind, "text", out);
        const lines = out.split("\n").filter(l => l !== "" && !l.startsWith("//"));
        let bets = 0;
        for (const l of lines) {
            const positions = l.indexOf(",") >= 0 ? l.split(",") : l.split("");
            verify(positions.filter(p => p !== "#").length === 9, l);
            bets += product(positions.map(p => p === "#" ? 1 : p.length));
        }
        return bets;
    }

    // The buttons of position i: the first or second line of match i / 2.
    function positionButtons(values) {
        return i => {
            const match = findChild(page, "match" + (Math.floor(i / 2) + 1));
            return values.map(v => all(match, "outcome" + v)[i % 2]);
        };
    }

    function test_halfFull() {
        open("/tools_bqc_code_select");
        const counts = Array(12).fill(2);
        pick(counts, positionButtons(["3", "1", "0"]));
        compare(product(counts), 4096);
        compare(zc().count, 4096);
        compare(countText(), shown(4096));
    }

    function test_goals_data() {
        return [{ tag: "4 on all 8", n: 4, bets: 65536 }, { tag: "2 on all 8", n: 2, bets: 256 }];
    }

    function test_goals(data) {
        open("/tools_jqc_code_select");
        const counts = Array(8).fill(data.n);
        pick(counts, positionButtons(["3", "2", "1", "0"]));
        compare(product(counts), data.bets);
        compare(zc().count, data.bets);
        compare(countText(), shown(data.bets));
    }
}
