import QtQuick
import QtQuick.Controls
import QtTest
import Kelto.App
import Kelto.Testing

// The media pages on the real QML, models and server over the real draw histories: the
// 双色球 defaults, adding and removing sets, the cards' tickets and back-test figures, a new
// issue, the 快乐8 number-omission kind, the 足彩14场 counts and its .zsm file over a pool
// history of the test's own, and screenshots of the 大乐透 page with its charts.
TestKit {
    id: test

    name: "Media"
    width: 1000
    height: 900

    AppRoot {
        id: app
        anchors.fill: parent
    }

    property Item page: app.stack.currentItem

    function open(path) {
        Router.go("/");
        tryCompare(app.stack, "depth", 1);
        Router.push(path);
        tryCompare(app.stack, "busy", false);
        compare(page.routePath, path);
        tryVerify(() => page.model.ready, 10000);
        // The issue chooser reports its first issue once it has read the issues on sale.
        const chooser = named(page, "issueChooser");
        tryVerify(() => !chooser.model.busy, 10000);
        if (chooser.model.current !== 0)
            tryCompare(page.model, "issue", chooser.model.current, 10000, "the chooser's issue reached the page");
    }

    function snackText() {
        return app.snackBar.visible && app.snackBar.contentItem.item ? app.snackBar.contentItem.item.text : "";
    }

    function stored(key) {
        TestHooks.readKey(key);
        idle();
        const text = TestHooks.keyText();
        return text === "" ? null : JSON.parse(text);
    }

    function cards() {
        const list = named(page, "mediaList");
        const out = [];
        for (let i = 0; i < list.count; ++i) {
            list.positionViewAtIndex(i, ListView.Contain);
            const slot = list.itemAtIndex(i);
            verify(slot && slot.children[0].item, "card " + i);
            out.push(slot.children[0].item);
        }
        list.positionViewAtBeginning();
        return out;
    }

    // Waits until every card has its reply.
    function loaded() {
        const list = named(page, "mediaList");
        tryVerify(() => {
            for (let i = 0; i < list.count; ++i) {
                list.positionViewAtIndex(i, ListView.Contain);
                const slot = list.itemAtIndex(i);
                if (!slot || !slot.children[0].item || slot.children[0].item.card.loading)
                    return false;
            }
            return true;
        }, 15000, "every card has its reply");
        return cards();
    }

    // Scrolls the page's list until `item` (in its header or a card) is in view.
    function reveal(item) {
        const list = named(page, "mediaList");
        const p = item.mapToItem(list, 0, 0);
        if (p.y + item.height > list.height - 4)
            list.contentY += p.y + item.height - list.height + 8;
        else if (p.y < 48)
            list.contentY -= 48 - p.y;
        return laidOut(item);
    }

    function typeInto(field, text) {
        reveal(field);
        field.forceActiveFocus();
        field.selectAll();
        keyClick(Qt.Key_Delete);
        for (const ch of text)
            keyClick(ch);
    }

    function openForm() {
        if (!page.model.showQ)
            mouseClick(named(page, "addMedia"));
        tryVerify(() => findChild(page, "addButton") !== null);
    }

    function sum(list) {
        return list.reduce((a, b) => a + b, 0);
    }

    function init() {
        for (const game of [2, 3, 18, 22])
            TestHooks.clearKey("tq.mt." + game);
        idle();
    }

    function test_ssqDefaultsAddAndRemove() {
        open("/Media_ssq");
        let shown = loaded();
        compare(shown.length, 3);
        compare(stored("tq.mt.2"), null, "a first visit writes nothing");
        for (const card of shown) {
            const text = named(card, "cardText").text;
            verify(text.startsWith("期号：" + page.model.issue + "\n号码："), text);
            verify(card.card.ticket.includes("+"), card.card.ticket);
            compare(sum(card.card.frontBars), 100);
            compare(card.card.trendLabels[0], "26096");
            const cells = card.card.cells;
            compare(cells[0].label, "红球命中率");
            compare(cells[1].label, "蓝球命中率");
            verify(/^\d+\.\d\d%$/.test(cells[0].value), cells[0].value);
            verify(/^\d+\.\d\d%$/.test(cells[1].value), cells[1].value);
        }
        compare(shown[1].tag, "#3");

        openForm();
        typeInto(named(page, "field_前区"), "12");
        mouseClick(reveal(named(page, "addButton")));
        tryVerify(() => snackText() === "添加完毕", 5000);
        tryVerify(() => {
            const box = stored("tq.mt.2");
            return box !== null && box.q.length === 4;
        }, 5000);
        const box = stored("tq.mt.2");
        compare(JSON.stringify(box.q[3].r.v), "[12,3]");
        compare(JSON.stringify(box.q.slice(0, 3).map(s => [s.s, s.r.n])), "[[0,3],[3,4],[6,5]]");

        // Two equal sets: removing one card removes that set alone.
        mouseClick(reveal(named(page, "addButton")));
        shown = loaded();
        compare(shown.length, 5);
        const keep = shown[3].setKey;
        const gone = shown[4].setKey;
        named(page, "mediaList").positionViewAtEnd();
        let card = null;
        tryVerify(() => (card = named(page, "mediaList").itemAtIndex(4)) !== null, 5000, "the last card");
        mouseClick(laidOut(named(card.children[0].item, "removeButton")));
        tryCompare(named(page, "mediaList"), "count", 4);
        shown = cards();
        compare(shown[3].setKey, keep);
        verify(shown.every(c => c.setKey !== gone));
        tryVerify(() => stored("tq.mt.2").q.length === 4, 5000);
    }

    function test_ticketsRepeatAndNewIssueRemakesCards() {
        open("/Media_ssq");
        let first = loaded().map(c => c.card.ticket);
        open("/Media_ssq");
        compare(loaded().map(c => c.card.ticket), first, "the same seed, issue and set give the same ticket");

        const before = cards();
        TestHooks.resetRequests();
        page.model.updateIssue(2026090);
        const after = loaded();
        compare(after.length, before.length);
        for (let i = 0; i < after.length; ++i) {
            verify(after[i] !== before[i], "card " + i + " is made afresh");
            verify(named(after[i], "cardText").text.startsWith("期号：2026090"));
        }
        compare(TestHooks.targets("/v1/tools/media/2").length, after.length);
    }

    function test_kenoOmissionKind() {
        open("/random_media");
        // Omission picks rank the numbers by the draws before the issue: the one after the last.
        page.model.updateIssue(2026222);
        openForm();
        verify(named(page, "seedFields").visible);
        mouseClick(reveal(named(page, "kindOmission")));
        tryCompare(page.model, "ct", 1);
        verify(!named(page, "seedFields").visible, "the lucky-number fields disappear");
        const editor = named(page, "range_截取");
        compare(named(editor, "minField").text, "1");
        compare(named(editor, "maxField").text, "6");
        mouseClick(reveal(named(page, "addButton")));
        tryVerify(() => {
            const box = stored("tq.mt.22");
            return box !== null && box.q.length === 5;
        }, 5000);
        const set = stored("tq.mt.22").q[4];
        compare(set.r.t, 1);
        compare(JSON.stringify(set.r.v), "[1,6]");
        const shown = loaded();
        compare(shown[4].tag, "#1~6");
        verify(!shown[4].card.error, shown[4].card.errorText);
    }

    // The pools ship no draws: before any (this test sorts before the one that adds them) the
    // pool page makes no cards and says why under the list header; the add form still works.
    function test_poolBeforeItsDraws() {
        open("/Media");
        tryVerify(() => page.model.drawless, 10000, "the server has no pool draw");
        const note = named(page, "noDraws");
        tryVerify(() => note.visible);
        compare(note.text, "暂无开奖数据，同步开奖数据后显示媒体号码");
        const list = named(page, "mediaList");
        compare(list.count, 4, "the sets stay");
        for (let i = 0; i < list.count; ++i) {
            list.positionViewAtIndex(i, ListView.Contain);
            const slot = list.itemAtIndex(i);
            verify(slot && slot.children[0].item === null, "no card " + i);
        }
        openForm();
        mouseClick(reveal(named(page, "addButton")));
        tryCompare(list, "count", 5);
        verify(note.visible);
        shots("media-pool-no-draws");
    }

    function test_poolCountsAndZsmFile() {
        TestHooks.addPoolDraws(60);
        open("/Media");
        openForm();
        const line = named(page, "poolCount");
        compare(line.text, "共 192 注");
        typeInto(named(page, "field_全选"), "10");
        compare(page.model.n3, 10);
        compare(page.model.n2, 4);
        compare(line.text, "共 " + (59049 * 16) + " 注");
        typeInto(named(page, "field_全选"), "14");
        compare(page.model.n3, 1, "14 is ignored: the field read 1 and then 14");
        loaded();

        let paths = [];
        for (let attempt = 0; attempt < 3; ++attempt) {
            page.model.saveCodes();
            tryVerify(() => snackText().startsWith("保存完毕!\n"), 10000);
            paths.push(snackText().slice("保存完毕!\n".length));
            app.snackBar.close();
            tryCompare(app.snackBar, "visible", false);
            if (paths.length >= 2 && paths[paths.length - 1] === paths[paths.length - 2])
                break;
        }
        const path = paths[paths.length - 1];
        verify(path.endsWith(".zsm"), path);
        verify(path.includes("/Vantrel媒体/"), path);
        const lines = TestHooks.readGbk(path).split("\n");
        compare(lines.length, 4);
        for (const l of lines)
            verify(/^K\|\d{9}\|[310()]+\|\d+-\d+\|\d+-\d+\|保留$/.test(l), l);
        compare(lines[1].slice(0, 12), "K|000000003|");
        if (paths[paths.length - 1] === paths[paths.length - 2]) {
            const folder = path.slice(0, path.lastIndexOf("/"));
            const name = path.slice(path.lastIndexOf("/") + 1, -4);
            const kept = TestHooks.listFiles(folder).filter(f => f.startsWith(name + "(") && f.endsWith(").zsm"));
            compare(kept.length, 1, "the first file is kept under its bracketed time");
        }
    }

    function test_dltCardWithCharts() {
        open("/Media_dlt");
        const card = loaded()[0];
        mouseClick(named(card, "barsButton"));
        mouseClick(named(card, "trendButton"));
        tryVerify(() => findChild(card, "trendChart") !== null);
        verify(findChild(card, "frontBars") !== null);
        verify(findChild(card, "backBars") !== null);
        const bars = named(card, "barsLoader");
        const trend = named(card, "trendLoader");
        tryVerify(() => bars.height > 100 && bars.y + bars.height <= trend.y, 5000, "the bars come before the trend line");
        const line = named(card, "trendChart").series(0);
        compare(line.count, 100);
        compare(line.at(0).y, card.card.trendValues[0]);
        compare(card.card.cells[0].label, "前区命中率");
        shots("media-dlt");
    }

    // The trend's issue labels read whole at 1440 and 800 wide: each is its draw's issue without
    // the first two digits, inside the chart, apart from the others, the newest labelled; a
    // resize places them again.
    function test_trendIssueLabelsWhole() {
        open("/Media_dlt");
        const card = loaded()[0];
        mouseClick(named(card, "trendButton"));
        tryVerify(() => findChild(card, "trendChart") !== null);
        const chart = named(card, "trendChart");
        compare(card.card.trendLabels.length, 100);
        for (const width of [1440, 800]) {
            test.width = width;
            tryCompare(app, "width", width);
            tryVerify(() => {
                const l = all(chart, "issueLabel");
                return l.length > 0 && Math.abs(l[0].at - (chart.plotArea.x + chart.drawPitch / 2)) < 0.5;
            }, 3000, "the labels follow the plot area at " + width);
            const labels = all(chart, "issueLabel").filter(l => l.visible);
            verify(labels.length >= 5 && labels.length < 100, labels.length + " labels at " + width);
            compare(labels[0].modelData, 0, "the newest draw is labelled");
            const boxes = [];
            for (const l of labels) {
                const issue = /<b>(\d+)/.exec(card.card.trendTip(l.modelData))[1];
                compare(l.text, issue.slice(2));
                verify(l.font.pixelSize >= 10);
                verify(l.contentWidth <= l.width + 0.5, l.text + " is not cut");
                const corners = [[0, 0], [l.width, 0], [0, l.height], [l.width, l.height]].map(c => l.mapToItem(chart, c[0], c[1]));
                for (const c of corners)
                    verify(c.x >= -0.5 && c.x <= chart.width + 0.5 && c.y >= 0 && c.y <= chart.height + 0.5, l.text + " inside the chart at " + width);
                boxes.push(corners);
            }
            // Two boxes of the same turn are apart when their spans part along one of its axes.
            const axis = (b, k) => {
                const dx = b[k].x - b[0].x, dy = b[k].y - b[0].y;
                const n = Math.hypot(dx, dy);
                return [dx / n, dy / n];
            };
            const u = axis(boxes[0], 1), v = axis(boxes[0], 2);
            const span = (b, a) => {
                const p = b.map(c => c.x * a[0] + c.y * a[1]);
                return [Math.min(...p), Math.max(...p)];
            };
            for (let i = 0; i + 1 < boxes.length; ++i) {
                for (const a of [u, v]) {
                    const p = span(boxes[i], a), q = span(boxes[i + 1], a);
                    if (p[1] <= q[0] + 0.01 || q[1] <= p[0] + 0.01)
                        break;
                    if (a === v)
                        fail(labels[i].text + " and " + labels[i + 1].text + " meet at " + width);
                }
            }
        }
        test.width = 1000;
    }
}
