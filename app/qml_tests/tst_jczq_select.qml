import QtQuick
import QtQuick.Controls
import QtTest
import Kelto.App
import Kelto.Testing

// The 竞彩足球 page on the real QML, model and server, with 20 matches and their odds from
// testing/fake_data_server: one-play and mixed tickets, the passes the correct score cuts, the
// server's maximum bonus, the play-section chips, hiding the last match of a day, and the row
// of five sections at 600 and 599 px.
TestKit {
    id: test

    name: "JcZqSelect"
    width: 1000
    height: 900

    AppRoot {
        id: app
        width: test.width
        height: test.height
    }

    property Item page: app.stack.currentItem
    property var ids: []

    function iso(ms) {
        return new Date(ms).toISOString().replace(/\.\d{3}Z$/, "Z");
    }

    function initTestCase() {
        const now = Date.now();
        // The day after tomorrow from 14:00 China time: 19 matches that day, the last one the
        // day after.
        const china = new Date(now + 8 * 3600e3);
        const day = k => new Date(Date.UTC(china.getUTCFullYear(), china.getUTCMonth(), china.getUTCDate() + 2 + k));
        const drawno = d => d.getUTCFullYear() * 10000 + (d.getUTCMonth() + 1) * 100 + d.getUTCDate();
        const matches = [];
        const odds = {};
        for (let k = 0; k < 20; ++k) {
            const d = day(k < 19 ? 0 : 1);
            const item = k < 19 ? k + 1 : 1;
            const id = Number(String(drawno(d)).slice(2) + ("00" + item).slice(-3));
            ids.push(id);
            matches.push({
                drawno: drawno(d),
                itemid: item,
                leaguename: ["英超", "意甲", "日职"][k % 3],
                bgcolor: ["3f51b5", "009688", "e91e63"][k % 3],
                hometeam: "主队" + (k + 1),
                awayteam: "客队" + (k + 1),
                let: [-1, 0, 1][k % 3],
                // Match 3: the handicap play not on sale.
                disableflag: k === 2 ? 0x200 : 0x155,
                matchid: 5000 + k,
                time: iso(d.getTime() + 6 * 3600e3 + k * 600e3),
                b_date: d.toISOString().slice(0, 10)
            });
            const list = n => Array.from({ length: n }, (_, i) => 1.2 + ((i * 7 + k) % n) * 0.9);
            odds[String(id)] = { spf: list(3), rsp: list(3), bqc: list(9), jqs: list(8), cbf: list(31) };
        }
        odds[String(ids[0])].spf = [1.5, 3.2, 5.0];
        odds[String(ids[1])].spf = [2.1, 2.0, 3.4];
        TestHooks.dataDocument(20, "0.m", JSON.stringify(matches));
        TestHooks.dataDocument(20, "0.o", JSON.stringify(odds));
        syncFromDataServer();
    }

    function init() {
        tryCompare(TestHooks, "busy", false);
    }

    function open() {
        Router.go("/");
        tryCompare(app.stack, "depth", 1);
        Router.push("/tools_JcZq_code_select");
        tryCompare(app.stack, "busy", false);
        tryVerify(() => page.model && !page.model.busy, 10000);
        tryVerify(() => findChild(page, "match" + ids[0]) !== null);
        // The odds have come.
        tryVerify(() => {
            const g = findChild(page, "odds" + ids[0] + "SPF");
            return g && g.pickState.showOdds;
        }, 5000, "odds shown");
    }

    // The button `index` of a match's play, scrolled into view and laid out.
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
            const lastY = list.originY + Math.max(0, list.contentHeight - list.height);
            if (y < 50 || y + b.height > list.height) {
                list.contentY = Math.max(list.originY, Math.min(lastY, list.contentY + y - list.height / 2));
                return false;
            }
            // A list still settling back into its bounds takes the press for itself; it settles
            // also when a reply (the ticket's count) changes the page's height under it.
            if (list.moving || list.flicking || Math.abs(list.verticalVelocity) > 0.5)
                return false;
            if (list.contentY < list.originY - 0.5 || list.contentY > lastY + 0.5)
                return false;
            for (let i = b; i; i = i.parent) {
                if (isPolishScheduled(i))
                    return false;
            }
            return true;
        }, 5000, "button " + index + " of " + play + " of " + id);
        return b;
    }

    // The shown row of a match, scrolled to the top of the list.
    function rowOf(id) {
        const list = findChild(page, "matchList");
        let row = null;
        tryVerify(() => {
            list.positionViewAtIndex(ids.indexOf(id) + 1, ListView.Beginning);
            row = all(list, "row" + id)[0] ?? null;
            return row !== null;
        }, 5000, "row of " + id);
        return row;
    }

    function click(id, play, index) {
        const before = page.model.code;
        const b = button(id, play, index);
        const list = findChild(page, "matchList");
        const at = b.mapToItem(list, b.width / 2, b.height / 2);
        const where = "the click at " + Math.round(at.x) + "," + Math.round(at.y) + " of a list "
                      + list.height + " high, moving " + list.moving + ", changes the ticket";
        mouseClick(b);
        tryVerify(() => page.model.code !== before, 5000, where);
    }

    function passNames() {
        return page.model.passes.map(p => p.name);
    }

    function test_ticketsAndPasses() {
        open();
        const a = ids[0];
        const b = ids[1];
        click(a, "SPF", 0);
        click(b, "SPF", 1);
        compare(page.model.code, "SPF|" + a + "=3," + b + "=1||1");
        click(a, "RSP", 0);
        compare(page.model.code, "ZHH|" + a + "-SPF=3," + a + "-RSP=3," + b + "-SPF=1||1");
        click(a, "RSP", 0);
        compare(page.model.code, "SPF|" + a + "=3," + b + "=1||1");
        // The server prices 2串1 at the picks' odds: 1.50 × 2.00 × 2.
        mouseClick(laidOut(findChild(page, "pass_2串1")));
        tryCompare(page.model, "maxBonus", "6.00");
        compare(page.model.moneyStr, "2");
        for (const id of ids.slice(2, 5))
            click(id, "SPF", 0);
        verify(passNames().indexOf("6串1") < 0);
        verify(passNames().indexOf("5串1") >= 0);
        click(ids[5], "SPF", 0);
        verify(passNames().indexOf("6串1") >= 0);
        click(a, "CBF", 0);
        verify(passNames().every(n => Number(n.split("串")[0]) <= 4), passNames().join(" "));
        // Without the 比分 pick the passes over four matches are back.
        click(a, "CBF", 0);
        verify(passNames().indexOf("6串1") >= 0, passNames().join(" "));
    }

    function test_sectionsAndChips() {
        open();
        // Match 3 sells no handicap, and every play sells as a single.
        const third = rowOf(ids[2]);
        verify(findChild(findChild(third, "sectionRSP"), "notOnSale") !== null);
        verify(findChild(findChild(third, "sectionSPF"), "notOnSale") === null);
        for (const key of ["SPF", "RSP", "BQC", "JQS", "CBF"])
            compare(findChild(third, "section" + key).badge, "单", key);
        compare(findChild(third, "sectionRSP").label, "+1");
        compare(findChild(rowOf(ids[1]), "sectionRSP").label, "0");
        const first = rowOf(ids[0]);
        for (const key of ["SPF", "RSP", "BQC", "JQS", "CBF"])
            compare(findChild(first, "section" + key).badge, "", key);
        compare(findChild(first, "sectionRSP").label, "-1");
        click(ids[0], "CBF", 3);
        const code = page.model.code;
        mouseClick(laidOut(findChild(app, "filterButton")));
        // The panel opens in sight.
        const list = findChild(page, "matchList");
        const chip = laidOut(findChild(page, "type_比分"));
        tryVerify(() => chip.mapToItem(list, 0, 0).y >= 0, 5000, "the chip in sight");
        mouseClick(laidOut(chip));
        tryVerify(() => all(findChild(page, "matchList"), "sectionCBF").length === 0);
        verify(all(findChild(page, "matchList"), "sectionSPF").length > 0);
        compare(page.model.code, code);
        list.contentY = list.originY;
        tryVerify(() => chip.mapToItem(list, 0, 0).y >= 0, 5000, "the chip in sight");
        mouseClick(laidOut(chip));
        tryVerify(() => all(findChild(page, "matchList"), "sectionCBF").length > 0);
        // The row restores its pick.
        verify(button(ids[0], "CBF", 3).selected);
        page.model.onSelectLeagueChecked();
    }

    function test_hideTheLastMatchOfADay() {
        open();
        const last = ids[19];
        const list = findChild(page, "matchList");
        // The second day's group is closed at first.
        list.positionViewAtEnd();
        let header = null;
        tryVerify(() => (header = all(list, "group3")[0] ?? null) !== null);
        mouseClick(laidOut(header));
        // The card whole inside the list: the list's content grows as the group opens, so it is
        // brought to the end until the card shows in full.
        let card = null;
        const shown = () => {
            if (card === null)
                return false;
            const at = card.mapToItem(list, 0, 0);
            return at.y >= 0 && at.y + card.height <= list.height;
        };
        tryVerify(() => {
            list.positionViewAtEnd();
            card = all(list, "match" + last)[0] ?? null;
            return shown();
        }, 5000, "the last match in view");
        // Along the card's foot, below the row's buttons.
        swipe(card, card.width - 10, card.width * 0.2, card.height - 4);
        tryVerify(() => page.model.groupHeaders[1].count === 1, 5000, "the swipe hid the match");
        compare(page.model.groupHeaders[3].count, 0);
        tryVerify(() => all(list, "group3").length === 0);
        page.model.onExpansionChanged(1, true);
        tryVerify(() => {
            list.positionViewAtBeginning();
            card = all(list, "match" + last)[0] ?? null;
            return shown();
        }, 5000, "the hidden match in view");
        swipe(card, card.width - 10, card.width * 0.2, card.height - 4);
        tryVerify(() => page.model.groupHeaders[1].count === 0, 5000, "the swipe brought it back");
        compare(page.model.groupHeaders[3].count, 1);
    }

    function test_rowAtTheBreak_data() {
        return [{ tag: "600", width: 600, wide: true }, { tag: "599", width: 599, wide: false }];
    }

    function test_rowAtTheBreak(data) {
        test.width = data.width;
        open();
        const row = rowOf(ids[0]);
        const spf = laidOut(findChild(row, "sectionSPF"));
        const rsp = findChild(row, "sectionRSP");
        compare(spf.mapToItem(null, 0, 0).y === rsp.mapToItem(null, 0, 0).y, data.wide);
        findChild(page, "matchList").positionViewAtBeginning();
        shot("jczq-row-" + data.tag);
        test.width = 1000;
    }
}
