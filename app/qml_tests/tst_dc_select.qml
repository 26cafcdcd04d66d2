import QtQuick
import QtQuick.Controls
import QtTest
import Kelto.App
import Kelto.Testing

// The 北京单场 page on the real QML, model and server, with an issue of 12 matches and their
// odds from testing/fake_data_server: the first visit, picks, passes, the server's count and
// the multiple; reading a ticket from the clipboard; pick mode; the correct-score grid.
TestKit {
    id: test

    name: "DcSelect"
    width: 1000
    height: 900

    AppRoot {
        id: app
        width: test.width
        height: test.height
    }

    property Item page: app.stack.currentItem
    readonly property int issue: 99001
    readonly property var ids: [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 26]

    function iso(ms) {
        return new Date(ms).toISOString().replace(/\.\d{3}Z$/, "Z");
    }

    function initTestCase() {
        const now = Date.now();
        // The day after tomorrow from 14:00 China time: one selling day for every match.
        const china = new Date(now + 8 * 3600e3);
        const base = Date.UTC(china.getUTCFullYear(), china.getUTCMonth(), china.getUTCDate() + 2, 6, 0);
        const matches = ids.map((id, k) => ({
                    id: id,
                    home: "主队" + id,
                    away: "客队" + id,
                    league: ["英超", "意甲", "日职"][k % 3],
                    color: ["#ff3f51b5", "#ff009688", "#ffe91e63"][k % 3],
                    lose: k % 2 === 0 ? 0 : -1,
                    type: "足球",
                    // Match 1 has started; the others come in the next days.
                    time: iso(id === 1 ? now - 2 * 3600e3 : base + k * 600e3)
                }));
        const odds = play => {
            const out = {};
            for (const id of ids) {
                const list = [];
                for (let i = 0; i < play.size; ++i)
                    list.push(1.2 + ((i * 7 + id) % play.size) * 0.9);
                out[String(id)] = {};
                out[String(id)][play.key] = list;
            }
            return JSON.stringify(out);
        };
        // Through the test's data server and the server's synchronisation.
        TestHooks.dataSaleIssue(19, issue, iso(base + 86400e3));
        const docs = [[".m", JSON.stringify(matches)], ["_0.m", JSON.stringify(matches)],
                      ["_0.o", odds({ key: "sf", size: 2 })], ["_1.o", odds({ key: "spf", size: 3 })],
                      ["_2.o", odds({ key: "jqs", size: 8 })], ["_5.o", odds({ key: "cbf", size: 25 })]];
        for (const [key, value] of docs)
            TestHooks.dataDocument(19, issue + key, value);
        syncFromDataServer();
    }

    function init() {
        TestHooks.clearKey("0.s.dc");
        tryCompare(TestHooks, "busy", false);
    }

    function open(props) {
        Router.go("/");
        tryCompare(app.stack, "depth", 1);
        if (props) {
            const r = Router.resolve("/tools_dc_code_select");
            app.pushPage(r.url, Object.assign({}, r.properties, props.properties), props.done);
        } else {
            Router.push("/tools_dc_code_select");
        }
        tryCompare(app.stack, "busy", false);
        tryVerify(() => page.model && !page.model.busy, 10000);
        tryVerify(() => findChild(page, "match26") !== null || findChild(page, "match2") !== null);
    }

    function snackText() {
        return app.snackBar.visible && app.snackBar.contentItem.item ? app.snackBar.contentItem.item.text : "";
    }

    // The button of a match's shown group.
    function button(matchId, index) {
        let b = null;
        tryVerify(() => {
            const shown = all(page, "odds" + matchId).filter(g => g.visible && g.width > 0);
            b = shown.length > 0 ? findChild(shown[shown.length - 1], "odds_" + index) : null;
            return b !== null;
        });
        return b;
    }

    // The button scrolled into the middle of the list and laid out there: clear of the pinned
    // group header and of the bottom bar, which grows with the passes offered.
    function buttonInView(matchId, index) {
        const list = findChild(page, "matchList");
        let b = null;
        tryVerify(() => {
            const cards = all(list, "match" + matchId);
            if (cards.length === 0)
                return false;
            list.positionViewAtIndex(cards[0].parent.index, ListView.Center);
            const groups = all(cards[0], "odds" + matchId);
            b = groups.length > 0 ? findChild(groups[groups.length - 1], "odds_" + index) : null;
            if (!b || !b.Window.window)
                return false;
            for (let i = b; i; i = i.parent) {
                if (isPolishScheduled(i))
                    return false;
            }
            const y = b.mapToItem(list, 0, 0).y;
            return y >= 44 && y + b.height <= list.height;
        }, 5000, "button " + index + " of match " + matchId + " in view");
        return b;
    }

    function clickButton(matchId, index) {
        const b = buttonInView(matchId, index);
        const before = page.model.code;
        mouseClick(b);
        // The pick reaches the ticket before the next click.
        tryVerify(() => page.model.code !== before, 5000, "the click changes the ticket");
    }

    function test_firstVisitPicksAndCount() {
        open();
        compare(page.model.lotType, 1);
        compare(findChild(page, "playTabs").currentIndex, 1);
        // The first day group is open, the stopped one closed.
        verify(findChild(page, "match26") !== null);
        verify(findChild(page, "match1") === null);
        clickButton(26, 0);
        clickButton(26, 1);
        clickButton(5, 2);
        compare(page.model.code, "SPF|5=0,26=3/1||1");
        TestHooks.resetRequests();
        const chip = findChild(page, "pass_2串1");
        verify(chip && chip.visible);
        mouseClick(laidOut(chip));
        tryVerify(() => page.model.bets > 0);
        compare(TestHooks.targets("/v1/tools/code/count").length, 1);
        compare(page.model.bets, 2);
        const bonus = Number(page.model.maxBonus);
        verify(bonus > 0);
        const plus = laidOut(findChild(findChild(page, "multiple"), "plus"));
        for (let i = 0; i < 5; ++i)
            mouseClick(plus);
        compare(page.model.multiple, 6);
        compare(page.model.moneyStr, "24");
        fuzzyCompare(Number(page.model.maxBonus), bonus * 6, 0.06);
        // The bar shows the lowest prize beside the highest, as the server answers them.
        const low = Number(page.model.minBonus);
        verify(low > 0 && low <= Number(page.model.maxBonus), page.model.minBonus);
        compare(findChild(page, "bonus").text.replace(/<[^>]*>/g, ""),
                "奖金最低 " + page.model.minBonus + " 元 最高 " + page.model.maxBonus + " 元");
        compare(TestHooks.targets("/v1/tools/code/count").length, 1);
        verify(findChild(page, "summary").text.replace(/<[^>]*>/g, "").indexOf("已选 2 场") === 0);
    }

    // Collapsed rows keep the number, time and league inside their line, and every card holds
    // its row, at both window sizes.
    function test_collapsedRowsInBothSizes() {
        open();
        clickButton(26, 0);
        const list = findChild(page, "matchList");
        for (const id of [26, 5]) {
            let label = null;
            tryVerify(() => {
                const cards = all(list, "match" + id);
                if (cards.length === 0)
                    return false;
                list.positionViewAtIndex(cards[0].parent.index, ListView.Center);
                label = findChild(cards[0], "leagueLabel");
                const y = label.mapToItem(list, 0, 0).y;
                return y >= 44 && y + label.height <= list.height;
            }, 5000, "match " + id + " in view");
            mouseClick(label);
            tryVerify(() => label.height < 36, 5000, "match " + id + " collapses");
        }
        const win = test.Window.window;
        for (const size of [[1440, 900], [800, 600]]) {
            win.width = size[0];
            win.height = size[1];
            test.width = size[0];
            test.height = size[1];
            tryVerify(() => app.width === size[0] && page.width > 0);
            list.positionViewAtIndex(findChild(list, "match5").parent.index, ListView.Center);
            let collapsed = 0, open = 0;
            for (const id of ids) {
                // The card is as tall as the row it holds, open or collapsed.
                const card = findChild(list, "match" + id);
                if (!card || !card.visible)
                    continue;
                const label = findChild(card, "leagueLabel");
                const body = label.children[0];
                // The column lays its lines out on the next polish.
                tryVerify(() => !isPolishScheduled(body) && !isPolishScheduled(card));
                compare(card.contentItem.height, card.height, "card of match " + id);
                verify(body.y >= 0 && body.y + body.height <= label.height + 0.5,
                       "match " + id + ": " + body.y + " + " + body.height + " in " + label.height);
                if (label.height < 36)
                    ++collapsed;
                else
                    ++open;
            }
            verify(collapsed > 0 && open > 0, collapsed + " collapsed, " + open + " open");
            findChild(page, "matchList").positionViewAtBeginning();
            shots("dc-rows-" + size[0]);
        }
        win.width = 1000;
        win.height = 900;
        test.width = 1000;
        test.height = 900;
    }

    // Quick clicks, as a hand makes them: two outcomes of one match one right after the other
    // both count; a double click on an outcome picks it and takes it back.
    function test_quickClicks() {
        open();
        const win = buttonInView(26, 0);
        const draw = buttonInView(26, 1);
        mouseClick(win);
        mouseClick(draw);
        compare(page.model.code, "SPF|26=3/1||1");
        mouseDoubleClickSequence(buttonInView(26, 2));
        compare(page.model.code, "SPF|26=3/1||1");
        verify(!button(26, 2).selected);
        mouseDoubleClickSequence(buttonInView(26, 0));
        compare(page.model.code, "SPF|26=3/1||1");
        verify(button(26, 0).selected);
    }

    // A pass chip pressed while the model tells of a change (a count reply, the multiple) still
    // takes the click: the chips are not remade.
    function test_chipPressedAcrossANotice() {
        open();
        for (const id of [26, 5, 2])
            clickButton(id, 0);
        let chip = null;
        tryVerify(() => (chip = all(page, "pass_3串1")[0] ?? null) !== null);
        mousePress(laidOut(chip));
        page.model.changeMul(2);
        mouseRelease(chip);
        tryCompare(page.model, "code", "SPF|2=3,5=3,26=3|3*1|2");
        tryVerify(() => page.model.bets > 0, 5000, "the count comes");
        compare(all(page, "pass_3串1")[0].selected, true);
    }

    function test_pasteReadsATicket() {
        open();
        Platform.setClipboardText("CBF|3=10/90,4=99|2*1|5");
        mouseClick(findChild(page, "menuButton"));
        let paste = null;
        tryVerify(() => (paste = inOverlay(i => i.objectName === "actPaste")) !== null);
        mouseClick(laidOut(paste));
        tryCompare(page.model, "lotType", 5);
        tryCompare(findChild(page, "playTabs"), "currentIndex", 5);
        compare(page.model.multiple, 5);
        compare(page.model.code, "CBF|3=10/90,4=99|2*1|5");
        tryVerify(() => findChild(page, "pass_2串1") && findChild(page, "pass_2串1").selected);
        tryVerify(() => button(3, 0).selected && button(3, 9).selected && button(4, 14).selected);

        Platform.setClipboardText("SPF|1=3");
        keyClick(Qt.Key_V, Qt.ControlModifier);
        tryVerify(() => snackText() === "无效号码:\nSPF|1=3");
        compare(page.model.lotType, 5);

        Platform.setClipboardText("");
        keyClick(Qt.Key_V, Qt.ControlModifier);
        tryVerify(() => snackText() === "空白号码");

        // Only what can be bought is read (match 1 has started, 99 is not in the issue); a text
        // with nothing left, or a multiple outside 1…999999, leaves the ticket as it was.
        Platform.setClipboardText("SPF|2=9/3,3=3,1=0,99=3|2*1|1");
        keyClick(Qt.Key_V, Qt.ControlModifier);
        tryCompare(page.model, "code", "SPF|2=3,3=3|2*1|1");
        tryVerify(() => snackText() === "已去掉无法投注的选项：2 胜平负 9、1 胜平负 0、99 胜平负 3", 5000,
                  snackText());
        for (const refused of [["SPF|2=9,3=7|2*1|1", "无效号码:\nSPF|2=9,3=7|2*1|1"],
                               ["SPF|2=3,3=3|2*1|-5", "倍数有误：-5（倍数为 1 至 999999）"]]) {
            Platform.setClipboardText(refused[0]);
            keyClick(Qt.Key_V, Qt.ControlModifier);
            tryVerify(() => snackText() === refused[1], 5000, snackText());
            compare(page.model.code, "SPF|2=3,3=3|2*1|1");
        }
    }

    function test_pickModeHandsTheTicketBack() {
        let result = null;
        open({ properties: { pickMode: true }, done: r => result = r });
        mouseClick(findChild(page, "tab2"));
        tryCompare(page.model, "lotType", 2);
        tryVerify(() => findChild(page, "match2") !== null);
        for (const id of [2, 3, 4])
            clickButton(id, 1);
        verify(!findChild(page, "passChips").visible);
        verify(!findChild(page, "multipleLine").visible);
        verify(findChild(page, "summary").text.indexOf("金额") < 0);
        mouseClick(laidOut(findChild(page, "confirm")));
        tryVerify(() => result !== null);
        compare(result.lt, "IdDcJqs");
        compare(result.i, issue);
        compare(result.c, "JQS|2=1,3=1,4=1|3*1|1");
        compare(app.stack.depth, 1);
    }

    // The open day group's header stays at the top of the list while its matches scroll under
    // it, and a click on it there still closes the group.
    function test_groupHeaderStaysOnTop() {
        open();
        const list = findChild(page, "matchList");
        const atTop = () => all(list, "group2").filter(h => Math.abs(h.mapToItem(list, 0, 0).y) < 1);
        // The stopped group's header first, the day's under it.
        tryVerify(() => all(list, "group0").length > 0 && atTop().length === 0, 5000, "the stopped group leads");
        tryVerify(() => {
            list.positionViewAtEnd();
            return list.contentY > 200;
        }, 5000, "the first matches have scrolled away");
        tryVerify(() => atTop().length === 1, 5000, "the header stays at the top");
        const header = atTop()[0];
        compare(header.text, page.model.groupHeaders[2].title + " 共 11 场");
        mouseClick(laidOut(header));
        tryVerify(() => findChild(page, "match26") === null, 5000, "the group is closed");
        compare(page.model.groupHeaders[2].expanded, false);
    }

    function test_scoreGrid() {
        open();
        mouseClick(findChild(page, "tab5"));
        tryCompare(page.model, "lotType", 5);
        // The play's matches and then its odds come: the groups are built anew with the
        // matches, so the list is changed only once the odds show.
        const list = findChild(page, "matchList");
        const grid = () => all(list, "odds2").find(g => g.pickState && g.pickState.showOdds) ?? null;
        tryVerify(() => grid() !== null, 10000, "the score odds show");
        compare(grid().pickState.count, 25);
        // One match open: every other row of the day is closed.
        for (const id of ids) {
            if (id !== 2)
                page.model.onExpansionItemChanged(id, false);
        }
        mouseClick(laidOut(all(list, "group0")[0]));
        tryVerify(() => all(list, "match1").length === 1, 5000, "the stopped match shows");
        compare(page.model.groupHeaders[0].expanded, true);
        tryVerify(() => grid() !== null);
        list.positionViewAtBeginning();
        shots("dc-cbf");
    }
}
