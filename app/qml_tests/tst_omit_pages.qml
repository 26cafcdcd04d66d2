import QtQuick
import QtQuick.Controls
import QtTest
import Kelto.App
import Kelto.Testing

// The omission trend and omission data pages of 双色球 and 快乐8 on the real server's draws:
// the one table request and its issue, sorting by the column titles, the chips, the columns by
// width, an opened row with its figures and its line chart, the error reply, a stopped server,
// the omission data grid and its paging; screenshots of both pages with a row opened.
TestKit {
    id: test

    name: "OmitPages"
    width: 1440
    height: 900

    AppRoot {
        id: app
        anchors.fill: parent
    }

    Component {
        id: menuComponent
        ChartMenuModel {}
    }

    property Item page: app.stack.currentItem

    function init() {
        app.snackBar.dismiss();
        TestHooks.resetSettings();
        idle();
        Router.go("/");
        tryCompare(app.stack, "depth", 1);
        app.anchors.fill = test;
        TestHooks.resetRequests();
    }

    function cleanupTestCase() {
        TestHooks.resetSettings();
        idle();
    }

    // The route extra of the menu set `name` of group type `type` of a game, from the server.
    function menuSet(game, type, name) {
        const menu = createTemporaryObject(menuComponent, test);
        menu.load(game);
        tryVerify(() => menu.loaded && menu.game === game, 10000);
        for (const section of menu.sections) {
            for (const s of section.sets) {
                if (s.arguments.set.t === type && s.name === name)
                    return s.arguments;
            }
        }
        const names = [];
        for (const section of menu.sections)
            names.push(...section.sets.filter(s => s.arguments.set.t === type).map(s => s.name));
        fail("no set " + name + " of type " + type + " among " + names.join(","));
    }

    function snack() {
        return app.snackBar.visible && app.snackBar.contentItem.item ? app.snackBar.contentItem.item.text : "";
    }

    function openTrend(args) {
        Router.push("/charts_omit_his", args);
        tryCompare(app.stack, "busy", false);
        compare(page.routePath, "/charts_omit_his");
        tryVerify(() => page.omitModel.loaded && !page.omitModel.busy, 15000, "the first reply");
        return page;
    }

    function rows(p) {
        return p.omitModel.rows;
    }
    // The labels of the rows delegated so far, in list order.
    function shownLabels(p) {
        return all(p.list.contentItem, "omitRow").sort((a, b) => a.index - b.index).map(r => r.row.label);
    }
    // An opened row's chart, once its content has been made whole: the row's content is made
    // after the click, and a chart found half made has no model yet.
    function openedChart(row) {
        tryVerify(() => {
            const c = findChild(row, "omitChart");
            return c !== null && c.model !== undefined;
        }, 5000, "the row's chart");
        return named(row, "omitChart");
    }
    function omitRow(p, label) {
        for (let i = 0; i < 200; ++i) {
            const r = all(p.list.contentItem, "omitRow").find(r => r.row.label === label);
            if (r)
                return r;
            p.list.contentY += 200;
            laidOut(p.list);
        }
        fail("no row " + label);
    }
    function titles(p) {
        return all(named(p.list.headerItem, "omitHeader"), "omitTitle").map(t => t.Accessible.name);
    }
    function tableRequests() {
        return TestHooks.targets("/v1/omit/table/" + page.omitModel.game).length;
    }

    function test_trendPageOfTheRedBalls() {
        const p = openTrend(menuSet(Games.IdSsq, 6, "红球"));
        compare(p.title, "红球 - 遗漏走势");
        compare(p.omitModel.funcs.map(f => f.k), ["qq", "yl.2m", "yl.3m"]);
        // The issue chooser's current one: the next issue after the shipped draws.
        tryCompare(p.omitModel, "currentIssue", 2026097);
        tryCompare(p.omitModel.rows, "count", 33);
        tryVerify(() => p.omitModel.latestRead, 10000, "the latest draw's reply applied");
        compare(tableRequests(), 2, "the latest state and the chosen issue, none after the latest draw is known");
        tryVerify(() => shownLabels(p).length >= 5, 5000, "the first rows delegated");
        compare(shownLabels(p).slice(0, 5), ["01", "02", "03", "04", "05"]);
        // Undrawn: the tile shows the newest draw.
        tryVerify(() => {
            const latest = findChild(named(p.list.headerItem, "omitDrawTile").item, "latestTile");
            return latest.visible && findChild(latest, "issue").text === "2026096期";
        }, 10000, "the newest draw 2026096");
        compare(all(p.list.headerItem, "omitChip").length, 3);

        // 当前遗漏: descending, ascending, descending.
        const title = all(named(p.list.headerItem, "omitHeader"), "omitTitle")[1];
        compare(title.Accessible.name, "当前遗漏");
        mouseClick(title);
        compare(p.omitModel.sortColumn, 1);
        const top = () => all(p.list.contentItem, "omitRow").sort((a, b) => a.index - b.index).slice(0, 3).map(r => r.row.label + ":" + r.row.v);
        compare(top(), ["03:20", "29:17", "19:16"]);
        verify(named(title, "sortArrow").visible);
        compare(named(title, "sortArrow").up, false);
        mouseClick(title);
        const ascending = top();
        verify(Number(ascending[0].split(":")[1]) <= Number(ascending[1].split(":")[1]), ascending);
        compare(named(title, "sortArrow").up, true);
        mouseClick(title);
        compare(top(), ["03:20", "29:17", "19:16"]);
        compare(tableRequests(), 2, "sorting sends nothing");

        // The second chip: the red pairs in item order, no arrow.
        mouseClick(all(p.list.headerItem, "omitChip")[1]);
        tryVerify(() => !p.omitModel.busy && p.omitModel.currentKey === "yl.2m", 15000);
        tryCompare(p.omitModel.rows, "count", 528);
        compare(p.omitModel.sortColumn, -1);
        verify(!all(named(p.list.headerItem, "omitHeader"), "sortArrow").some(a => a.visible));
        compare(tableRequests(), 3);
    }

    function test_sameIssueSendsNothing() {
        const p = openTrend(menuSet(Games.IdSsq, 6, "红球"));
        tryCompare(p.omitModel, "currentIssue", 2026097);
        const before = tableRequests();
        p.omitModel.onChangeIssue(2026097);
        // A request would go out from the call itself; the next one proves no other came.
        compare(tableRequests(), before);
        p.omitModel.onChangeIssue(2026090);
        tryVerify(() => tableRequests() === before + 1 && !p.omitModel.busy, 15000);
        compare(p.omitModel.rows.count, 33);
    }

    function test_blueBallsHaveNoChips() {
        const p = openTrend(menuSet(Games.IdSsq, 6, "蓝球"));
        compare(p.omitModel.funcs.length, 1);
        compare(all(p.list.headerItem, "omitChip").length, 0);
        verify(!named(p.list.headerItem, "omitChips").visible);
        compare(p.omitModel.rows.count, 16);
    }

    function test_openedRowShowsFiguresAndChart() {
        const p = openTrend(menuSet(Games.IdSsq, 6, "红球"));
        let row = omitRow(p, "03");
        compare(row.place, 2);
        mouseClick(named(row, "expansionHeader"));
        let chart = openedChart(row);
        tryVerify(() => chart.model.loaded && !chart.model.busy && chart.model.hasData, 15000, "the row chart");
        const asked = TestHooks.targets("/v1/chart/line/omit");
        compare(asked.length, 1);
        verify(asked[0].indexOf("fn=qq") >= 0 && asked[0].indexOf("offset=2") >= 0, asked[0]);
        const b = chart.model.bounds();
        compare(b.minX, 1);
        compare(b.maxX, 360);
        compare(chart.model.valueAt("qq", 360), 4);
        compare(chart.model.axisLabel(360), "26-076");
        compare(all(row, "omitStatsHeading").length, 13);
        const headings = all(row, "omitStatsHeading").map(l => l.text);
        const cells = all(row, "omitStatsCell").map(l => l.text);
        compare(cells[headings.indexOf("本次遗漏")], "20");
        compare(cells[headings.indexOf("出现次数")], "640");
        verify(/^\d+\.\d\d$/.test(cells[headings.indexOf("出现频率")]), cells[headings.indexOf("出现频率")]);
        shots("omit-trend-row");

        // Sorting keeps it open; the chart setting applies to charts opened afterwards.
        mouseClick(all(named(p.list.headerItem, "omitHeader"), "omitTitle")[2]);
        verify(p.omitModel.showChart("03"));
        p.omitModel.sort(0);
        p.omitModel.sort(0);  // ascending labels again
        p.list.positionViewAtBeginning();
        p.omitModel.changeShowIssue(false);
        row = omitRow(p, "03");
        verify(row.expanded);
        // Enter closes and opens a row too.
        named(row, "expansionHeader").forceActiveFocus();
        const sent = TestHooks.targets("/v1/chart/line/omit").length;
        keyClick(Qt.Key_Return);
        tryVerify(() => findChild(row, "omitChart") === null);
        keyClick(Qt.Key_Return);
        chart = openedChart(row);
        tryVerify(() => chart.model.hasData && !chart.model.busy, 15000);
        verify(TestHooks.targets("/v1/chart/line/omit").length > sent, "reopening asks again");
        compare(chart.model.axisLabel(1), "1");
        compare(chart.model.axisLabel(3), "3");

        // A reload closes every row.
        mouseClick(all(p.list.headerItem, "omitChip")[0]);
        tryVerify(() => !p.omitModel.busy, 15000);
        verify(!p.omitModel.showChart("03"));
    }

    function test_columnsFollowTheWidth_data() {
        return [
            { tag: "400", width: 400, columns: 4 },
            { tag: "480", width: 480, columns: 5 },
            { tag: "385", width: 385, columns: 3 }
        ];
    }
    function test_columnsFollowTheWidth(data) {
        app.anchors.fill = undefined;
        app.width = data.width;
        app.height = test.height;
        const p = openTrend(menuSet(Games.IdSsq, 6, "蓝球"));
        compare(titles(p).length, data.columns);
        compare(titles(p), ["号码", "当前遗漏", "最大遗漏", "平均遗漏", "出现次数"].slice(0, data.columns));
        const row = omitRow(p, "01");
        compare(all(row, "omitCell").length, data.columns);
        app.anchors.fill = test;
    }

    function test_kl8RowsShowNineFigures() {
        const p = openTrend(menuSet(Games.IdKl8, 6, "单码"));
        compare(p.omitModel.rows.count, 80);
        const row = omitRow(p, "01");
        mouseClick(named(row, "expansionHeader"));
        tryVerify(() => all(row, "omitStatsHeading").length === 9);
        const headings = all(row, "omitStatsHeading").map(l => l.text);
        for (const gone of ["号码注数", "循环周期", "理论次数", "回补几率"])
            verify(headings.indexOf(gone) < 0, gone);
    }

    function test_errorReplyAndStoppedServer() {
        const args = menuSet(Games.IdSsq, 6, "蓝球");
        const bad = JSON.parse(JSON.stringify(args));
        bad.set.l = [{ k: "nope", h: { n: "无", m: "", t: "" }, w: 0 }];
        const p = openTrend(bad);
        tryCompare(test, "snackText", "数据不存在");
        compare(p.omitModel.rows.count, 0);
        compare(all(p.list.contentItem, "omitRow").length, 0);

        Router.pop();
        tryCompare(app.stack, "busy", false);
        app.snackBar.dismiss();
        const q = openTrend(args);
        compare(q.omitModel.rows.count, 16);
        whileServerStopped(() => {
            q.omitModel.onChangeIssue(2026080);
            tryVerify(() => !q.omitModel.busy, 20000, "the spinner stops");
            tryCompare(test, "snackText", "数据获取失败,\n请稍后再重试!");
            verify(!named(q.list.headerItem, "omitLoading").visible);
        });
    }

    readonly property string snackText: snack()

    function test_backToTop() {
        const p = openTrend(menuSet(Games.IdSsq, 6, "红球"));
        const button = named(p, "backToTop");
        verify(!button.visible);
        p.list.contentY = p.list.originY + p.list.height + 50;
        tryVerify(() => button.visible);
        verify(named(p, "pinnedHeader").visible, "the column header stays pinned");
        mouseClick(button);
        tryVerify(() => !button.visible);
        tryVerify(() => p.list.atYBeginning);
        p.list.contentY = p.list.originY + p.list.height + 50;
        tryVerify(() => button.visible);
        p.list.contentY = p.list.originY;
        tryVerify(() => !button.visible);
    }

    function openData(args) {
        Router.push("/charts_omit", args);
        tryCompare(app.stack, "busy", false);
        compare(page.routePath, "/charts_omit");
        tryVerify(() => page.omitModel.hasData && !page.omitModel.busy, 15000, "the first table");
        return page;
    }

    function test_dataPageOfTheRedAndBlueBalls() {
        const args = menuSet(Games.IdSsq, 4, "红球");
        const p = openData(args);
        compare(p.title, "遗漏数据 - 红球");
        verify(!named(p.actionBar, "maximizeButton") || !named(p.actionBar, "maximizeButton").visible);
        const funcs = p.omitModel.funcs.map(f => ({ k: f.k, n: f.n, m: f.m, t: f.t }));
        if (!funcs.some(f => f.k === "hq"))
            funcs.push({ k: "hq", n: "蓝球", m: "", t: "" });
        p.omitModel.updateFun(funcs);
        tryVerify(() => !p.omitModel.busy && p.omitModel.checkedFunc.endsWith("hq"), 15000);
        tryVerify(() => p.table.view.columnCount === 3, 15000);
        const view = p.table.view;
        compare(view.rowCount, 13);
        const data = p.omitModel;
        const count = row => view.cellText(0, row, 0) === "出现次数";
        let line = -1;
        for (let r = 0; r < 13; ++r) {
            if (count(r))
                line = r;
        }
        verify(line >= 0, "the 出现次数 line");
        compare(view.cellText(1, line, 2), "4", "red 03");
        compare(view.cellText(1, line, 0), "5", "red 01");
        compare(view.cellText(2, line, 3), "6", "blue 04");
        shots("omit-data");

        const before = TestHooks.targets("/v1/chart/omit").length;
        mouseClick(laidOut(named(p.actionBar, "backButton")));
        tryVerify(() => TestHooks.targets("/v1/chart/omit").length === before + 1, 10000, "paging reloads");
        tryVerify(() => !p.omitModel.busy);
        compare(p.omitModel.offset, 30);
        verify(p.omitModel.hasData);
    }
}
