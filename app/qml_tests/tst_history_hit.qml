import QtQuick
import QtQuick.Controls
import QtTest
import Kelto.App
import Kelto.Testing

// The draw comparison and number analysis pages on the real QML, models and server: the
// 双色球 comparison with its rows, details and charts, the 排列3 comparison in both modes and
// its narrow columns, the 快乐8 comparison, the 双色球 analysis table with its property chips,
// the empty-pick notes of every pad, and the ticket list's comparison sheet closing itself
// after an error only while it is open; with screenshots in both themes.
TestKit {
    id: test

    name: "HistoryHit"
    width: 1000
    height: 900

    AppRoot {
        id: app
        width: test.width
        height: test.height
    }

    property Item page: app.stack.currentItem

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

    function open(path, argument) {
        Router.go("/");
        tryCompare(app.stack, "depth", 1);
        Router.push(path, argument);
        tryCompare(app.stack, "busy", false);
        compare(page.routePath, path);
        tryVerify(() => page._laidOut);
        // The saved query's arrival writes the range panel: tests set it after.
        if (page.queryPanel)
            tryVerify(() => page.queryPanel.ready, 10000, "the saved query has come");
    }

    function snackText() {
        return app.snackBar.visible && app.snackBar.contentItem.item ? app.snackBar.contentItem.item.text : "";
    }

    function plain(text) {
        return text.replace(/<[^>]*>/g, "");
    }

    // The latest `n` draws through the range panel's chip path.
    function latest(n) {
        page.queryPanel.q.by = 0;
        page.queryPanel.q.offset = 0;
        page.queryPanel.setLimitChip(n);
    }

    // Waits until a reply's scroll to the results has ended: a click while the page glides
    // lands on the row that is passing under the pointer.
    // The results laid out (the rows of a reply come a pass after it and grow the page, which
    // the page follows), then the page scrolled to them.
    function scrolledToResults() {
        laidOut(page.results);
        const f = page.flick;
        tryVerify(() => Math.abs(f.contentY - Math.max(0, Math.min(page.results.y, f.contentHeight - f.height))) < 0.5,
                  5000, "scrolled to the results");
    }

    function init() {
        app.snackBar.dismiss();
        resize(test.width, test.height);
    }

    function cleanup() {
        Theme.changeDarkMode(false);
    }

    function test_ssqComparison() {
        open("/tools_HistoryHitSsq");
        tryVerify(() => page.panel.item && page.panel.item.model.ready, 10000);
        page.panel.item.model.setCode("01 04 16 22 26 31+04");
        tryCompare(page, "ticket", "01 04 16 22 26 31+04");
        verify(!named(page, "pieChart").visible);
        verify(!named(page, "barChart").visible);
        latest(30);
        // The range chip's query may leave an earlier reply standing for a moment: wait for the
        // rows of the 30 draws, laid out.
        tryVerify(() => page.hits.loaded && !page.hits.busy &&
                  page.hits.rows.reduce((sum, r) => sum + r.count, 0) === 30, 10000);
        verify(!page.hits.error, page.hits.errorText);
        tryVerify(() => all(page, "hitRow").length > 0 &&
                  all(page, "hitRow")[0].plainText === "命中 一等奖 6+1 共 1 期");

        const rows = all(page, "hitRow");
        compare(rows[0].plainText, "命中 一等奖 6+1 共 1 期");
        const six = rows.filter(r => r.row.level === "六等奖").map(r => r.row.hits + ":" + r.row.count);
        compare(six, ["2+1:2", "1+1:2", "0+1:1"]);
        compare(rows.reduce((sum, r) => sum + r.row.count, 0), 30);

        mouseClick(named(page, "pieButton"));
        const pie = named(page, "pieChart");
        tryVerify(() => pie.visible);
        const shares = {};
        page.hits.chartData.forEach((p, i) => shares[p[0]] = pie.title(i));
        compare(shares["中 1+0"], "36.67%");
        compare(shares["中 0+0"], "33.33%");
        shots("history-hit-ssq");
        mouseClick(named(page, "pieButton"));
        tryVerify(() => !pie.visible);
        page.scrollToResults();
        laidOut(rows[0]);
        scrolledToResults();

        mouseClick(rows[0]);
        const details = page.sheet;
        tryVerify(() => details.opened);
        compare(details.list.count, 1);
        const line = details.list.itemAtIndex(0);
        verify(line.modelData.issue === 2026096);
        verify(line.modelData.pieces.every(p => p.text === "+ " || p.kind >= 0), JSON.stringify(line.modelData.pieces));
        keyClick(Qt.Key_Escape);
        tryVerify(() => !details.visible);
    }

    // A press on the query button while the reply of the previous query scrolls the page to the
    // results, released at the same window point once a row has glided under it: no row opens.
    // A row opens only on a press and a release both on it.
    function test_scrollUnderAPressOpensNoRow_data() {
        return [{ tag: "1440x900", w: 1440, h: 900 }, { tag: "800x600", w: 800, h: 600 }];
    }

    function test_scrollUnderAPressOpensNoRow(data) {
        resize(data.w, data.h);
        open("/tools_HistoryHitSsq");
        tryVerify(() => page.panel.item && page.panel.item.model.ready, 10000);
        page.panel.item.model.setCode("01 04 16 22 26 31+04");
        tryCompare(page, "ticket", "01 04 16 22 26 31+04");
        page.queryPanel.q.by = 0;
        page.queryPanel.q.offset = 0;
        page.queryPanel.q.limit = 100;
        page.queryPanel.limitField.text = "100";
        const button = laidOut(named(page.queryPanel, "queryButton"));
        const f = page.flick;
        const top = Math.max(0, Math.min(button.mapToItem(f.contentItem, 0, 0).y - 60, f.contentHeight - f.height));
        const inView = () => {
            f.contentY = top;
            tryVerify(() => Math.abs(f.contentY - top) < 0.5, 5000, "the button in view");
        };
        const rowAt = p => all(page, "hitRow").find(r => {
            const q = r.mapFromItem(app, p.x, p.y);
            return r.visible && q.x >= 0 && q.y >= 0 && q.x < r.width && q.y < r.height;
        });

        // The first query: where the rows come to lie over the button once the page has
        // scrolled to them.
        inView();
        const middle = button.mapToItem(app, button.width / 2, button.height / 2);
        mouseClick(app, middle.x, middle.y);
        tryVerify(() => page.hits.loaded && !page.hits.busy && all(page, "hitRow").length > 0, 10000);
        scrolledToResults();
        // Looked for until the rows have their places (they are laid out after the reply): the
        // middle of the button's points that the row covering most of them covers, so that a
        // scroll ending a fraction of a pixel elsewhere still finds that row there.
        let at = null;
        tryVerify(() => {
            const covered = new Map();
            for (let y = 1; y < button.height - 1; ++y) {
                const p = button.mapToItem(app, button.width / 2, y);
                // The button's point before the scroll, in the window.
                const q = Qt.point(p.x, p.y + (f.contentY - top));
                const r = rowAt(q);
                if (r)
                    covered.set(r, (covered.get(r) || []).concat([q]));
            }
            let most = [];
            covered.forEach(points => {
                if (points.length > most.length)
                    most = points;
            });
            if (most.length > 0)
                at = most[Math.floor(most.length / 2)];
            return at !== null;
        }, 5000, "a row comes over the button");

        // The same query again, and a press held at that point while its reply scrolls the page.
        inView();
        mouseClick(app, at.x, at.y);
        mousePress(app, at.x, at.y);
        tryVerify(() => !page.hits.busy, 10000);
        // The reply makes its rows anew: they may take a frame or two to come back under the pointer.
        scrolledToResults();
        let under;
        tryVerify(() => (under = rowAt(at)) !== undefined, 5000, "a row glided under the pressed pointer");
        mouseRelease(app, at.x, at.y);
        verify(!page.sheet.visible, "no sheet after a release that had no press on a row");
        mouseClick(under);
        tryVerify(() => page.sheet.opened, 5000, "a whole click on the row opens it");
        keyClick(Qt.Key_Escape);
        tryVerify(() => !page.sheet.visible);
    }

    // The picked ticket is there again when the user comes back to the page.
    function test_ticketKeptOnReturn_data() {
        return [
            { tag: "双色球", path: "/tools_HistoryHitSsq", ticket: "01 04 16 22 26 31+04" },
            { tag: "大乐透", path: "/tools_HistoryHitDlt", ticket: "03 09 17 25 33+02 11" },
            { tag: "七星彩", path: "/tools_HistoryHitQxc", ticket: "1 2 3 4 5 6+7" }
        ];
    }
    function test_ticketKeptOnReturn(data) {
        open(data.path);
        tryVerify(() => page.panel.item && page.panel.item.model.ready, 10000);
        if (data.tag === "七星彩")
            page.panel.item.model.setCodeText(data.ticket);
        else
            page.panel.item.model.setCode(data.ticket);
        tryCompare(page, "ticket", data.ticket);
        const left = page;
        Router.go("/");
        tryCompare(app.stack, "depth", 1);
        waitDeleted(left, "the left page");
        open(data.path);
        tryCompare(page, "ticket", data.ticket);
    }

    function test_emptyPads_data() {
        return [
            { tag: "双色球 comparison", path: "/tools_HistoryHitSsq", key: "2_code_picker" },
            { tag: "双色球 analysis", path: "/tools_AnalysisSsq", key: "s_2" },
            { tag: "七乐彩 analysis", path: "/tools_AnalysisQlc", key: "s_9" },
            { tag: "排列5 analysis", path: "/tools_AnalysisP5", key: "s_5", local: true },
            { tag: "七星彩 analysis", path: "/tools_AnalysisQxc", key: "s_10", local: true },
            { tag: "快乐8 analysis", path: "/tools_AnalysisKl8" },
            { tag: "快乐8 comparison", path: "/tools_HistoryHit" }
        ];
    }

    function test_emptyPads(data) {
        if (data.key) {
            if (data.local)
                TestHooks.clearLocal(data.key);
            else
                TestHooks.clearKey(data.key);
            tryVerify(() => !TestHooks.busy);
        }
        open(data.path);
        if (page.selection)
            tryVerify(() => page.selection.ready === undefined || page.selection.ready, 10000);
        else if (page.panel)
            tryVerify(() => page.panel.item && page.panel.item.model.ready, 10000);
        latest(30);
        tryVerify(() => snackText() === "至少选一个号码进行比较", 5000, snackText());
        verify(!page.model.busy);
        verify(page.model.rows.length === 0);
    }

    function test_p3Comparison() {
        TestHooks.clearKey("4_q_ht_zx");
        tryVerify(() => !TestHooks.busy);
        open("/tools_HistoryHitP3");
        tryCompare(page.hits, "zx", false);
        page.codeField.field.text = "953";
        tryCompare(page, "drawText", "953");
        named(page, "zxRadio").clicked();
        tryCompare(page.hits, "zx", true);
        const q = page.queryPanel.q;
        q.by = 1;
        q.issueMin = 2004001;
        q.issueMax = 2026216;
        page.queryPanel.tabs.currentIndex = 1;
        page.queryPanel.runQuery();
        tryVerify(() => page.hits.count > 0 && !page.hits.busy, 10000);
        compare(page.hits.count, 2);
        const rows = page.hits.rows;
        const first = rows.find(r => r.issue === 2011075).cells;
        compare([first["前三期"], first["前二期"], first["前一期"], first["后一期"], first["后二期"], first["后三期"]],
                ["799", "063", "784", "667", "787", "544"]);
        const last = rows.find(r => r.issue === 2026216).cells;
        compare([last["前一期"], last["后一期"], last["后二期"], last["后三期"]], ["927", "-", "-", "-"]);
        compare(plain(named(page, "resultCount").text), "共出 2 期");
        shots("history-hit-p3");

        named(page, "zuRadio").clicked();
        tryCompare(page.hits, "zx", false);
        page.queryPanel.runQuery();
        tryCompare(page.hits, "count", 51, 10000);

        resize(350, 700);
        tryCompare(page, "columns", ["期号", "前一期", "当前期", "后一期"]);
        shot("history-hit-p3-narrow");
        resize(test.width, test.height);

        page.queryPanel.runQuery();
        // The count is already 51 from the first query: wait for this reply, whose rows are made
        // anew and laid out by a later pass.
        tryVerify(() => !page.hits.busy && page.hits.count === 51, 10000, "the second reply");
        let row;
        tryVerify(() => (row = all(page, "p3Row").find(r => r.modelData.issue === 2011075)) !== undefined,
                  5000, "the row of 2011075 is made");
        laidOut(row);
        page.flick.contentY = Math.max(0, Math.min(row.mapToItem(page.flick.contentItem, 0, 0).y - 100, page.flick.contentHeight - page.flick.height));
        row.forceActiveFocus();
        keyClick(Qt.Key_Return);
        tryVerify(() => page.routePath === "/charts_table", 10000, page.routePath);
        compare(page.argument.set.n, "基本走势");
        compare(JSON.parse(page.argument.query).issue.x, 2011075);
        Router.pop();
    }

    function test_kl8Comparison() {
        open("/tools_HistoryHit");
        verify(!named(page, "pieChart").visible);
        verify(!named(page, "barChart").visible);
        compare(plain(named(page, "countLine").text), "至少选 1 个号码");
        for (const n of [1, 2, 3, 5, 10])
            page.pad.onClick(n);
        compare(plain(named(page, "countLine").text), "已选 5 个号码");
        latest(30);
        tryVerify(() => page.hits.loaded && !page.hits.busy, 10000);
        const counts = {};
        page.hits.rows.forEach(r => counts[r.front] = r.count);
        compare(counts, { "5": 1, "3": 1, "2": 12, "1": 12, "0": 4 });
        const five = page.hits.rows.findIndex(r => r.front === 5);
        compare(page.hits.matches(five)[0].issue, 2026221);

        page.pad.onClick(7);
        latest(30);
        tryVerify(() => page.hits.ticket.indexOf("07") >= 0 && !page.hits.busy, 10000);
        const seven = page.hits.rows.findIndex((r, i) => page.hits.matches(i).some(m => m.text.split(" ").indexOf("07") >= 0));
        verify(seven >= 0, "a row with 07 drawn");
        // By its index: rows made by the reply are in reading order only once laid out.
        const row = all(page, "hitRow").find(r => r.index === seven);
        laidOut(row);
        scrolledToResults();
        mouseClick(row);
        const details = page.sheet;
        tryVerify(() => details.opened);
        compare(details.row, seven, "the sheet of the row clicked");
        const drawWithSeven = () => all(details.list, "matchNumbers").find(label => label.source.split(" ").indexOf("07") >= 0);
        tryVerify(() => drawWithSeven() !== undefined, 5000, "a draw with 07");
        const withSeven = drawWithSeven();
        verify(withSeven.text.indexOf(">07<") >= 0, withSeven.text);
        keyClick(Qt.Key_Escape);
        tryVerify(() => !details.visible);
        mouseClick(named(page, "barButton"));
        tryVerify(() => named(page, "barChart").visible);
        shots("history-hit-kl8");

        named(page, "clearButton").clicked();
        compare(page.picked, 0);
        latest(30);
        tryVerify(() => snackText() === "至少选一个号码进行比较", 5000, snackText());
    }

    function test_ssqAnalysis() {
        TestHooks.clearKey("s_2");
        tryVerify(() => !TestHooks.busy);
        open("/tools_AnalysisSsq");
        tryVerify(() => page.selection && page.selection.ready, 10000);
        page.selection.setCode("01 02 03 04 05 06+07");
        tryCompare(page, "pickText", "01 02 03 04 05 06+07");
        latest(1);
        tryVerify(() => page.analysis.rows.length > 0 && !page.analysis.busy, 10000);
        compare(page.analysis.rows.length, 1);
        const row = page.analysis.rows[0];
        compare(row.issue, 2026096);
        compare(row.cells.length, 7);
        // 01 04 16 22 26 31+04: the reds 01 and 04 are picked; the blue 04 meets only the blue 07.
        compare(row.cells.map(c => c.hit), [true, true, false, false, false, false, false]);
        // "分析结果" is in view.
        tryVerify(() => page.results.y - page.flick.contentY >= 0 && page.results.y + page.results.height - page.flick.contentY <= page.flick.height);
        // The table follows the reply on its own redraw.
        let balls = [];
        tryVerify(() => (balls = all(page.table, "ball")).length === 7 && balls[0].text === "01", 5000,
                  "the row's balls are shown");
        shots("analysis-ssq");

        mouseClick(named(page.table, "chip_DX"));
        tryCompare(page.analysis, "property", "DX");
        tryVerify(() => all(page.table, "ball")[0].text === "小", 5000, JSON.stringify(page.analysis.rows[0].cells.map(c => c.text)));
        compare(all(page.table, "ball")[6].text, "小");
        verify(all(page.table, "ball")[0].color !== "#f5f5f5");
        mouseClick(named(page.table, "chip_DX"));
        compare(page.analysis.property, "DX");
        verify(named(page.table, "chip_DX").checked);
        shots("analysis-ssq-dx");
    }

    // The ticket list's sheet: an error shows its message and closes the sheet 3 s later;
    // a sheet closed before then stays closed and leaves its page in place.
    Component {
        id: hitSheet
        HisCodeHitSheet {}
    }

    function test_ticketListSheet() {
        open("/tools_ssq_code_select");
        const sheet = createTemporaryObject(hitSheet, page, { game: Games.IdSsq });
        sheet.show("not a ticket", 0);
        tryVerify(() => sheet.opened);
        tryVerify(() => sheet.model && sheet.model.error, 10000);
        const error = findChild(sheet.content, "hitError");
        verify(error.visible && error.text !== "");
        tryVerify(() => !sheet.visible, 6000);

        const depth = app.stack.depth;
        sheet.show("not a ticket", 0);
        tryVerify(() => sheet.opened);
        sheet.close();
        tryVerify(() => !sheet.visible);
        // The panel goes with its sheet, and its close timer with it.
        tryVerify(() => sheet.content === null, 5000, "the closed sheet's panel is gone");
        compare(app.stack.depth, depth);
        compare(page.routePath, "/tools_ssq_code_select");
    }

    // A fixed ticket list: the first row opens the sheet of its draws, each as in the history
    // file; the delegate binds the page's model and sheet, not itself.
    function test_ticketListRowOpensDraws() {
        open("/tools_ssq_code_select");
        const sheet = createTemporaryObject(hitSheet, page, { game: Games.IdSsq });
        sheet.show("01 04 16 22 26 31+04\n03 09 12 20 27 33+08\n05 11 17 23 28 32+01", 0);
        tryVerify(() => sheet.opened);
        tryVerify(() => sheet.model && sheet.model.loaded && !sheet.model.busy, 10000);
        const rows = sheet.content.list;
        verify(rows.count > 0);
        tryVerify(() => rows.itemAtIndex(0) && rows.itemAtIndex(0).height > 0);
        const row = rows.itemAtIndex(0);
        mouseClick(row);
        const details = sheet.content.detailsSheet;
        tryVerify(() => details.opened);
        compare(details.row, 0);
        verify(plain(named(details, "detailsHeader").text).startsWith("命中"));
        const list = details.list;
        verify(list.count > 0);
        const first = list.model[0];
        const url = Qt.resolvedUrl("../../data/draws/ssq.csv").toString();
        const line = TestHooks.readFile(url.replace(/^file:\/\//, "")).split("\n")
            .find(l => l.startsWith(first.issue + ","));
        verify(line !== undefined, "issue " + first.issue);
        compare(line.split(",")[2].trim(), first.text);
        details.close();
        tryVerify(() => !details.visible);
    }
}
