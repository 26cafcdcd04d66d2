import QtQuick
import QtQuick.Controls
import QtCharts
import QtTest
import Kelto.App
import Kelto.Testing

// The line and bar chart screens of 福彩3D on the real server's draws: captions, statistics,
// the data table and its copy, paging by buttons and keys, hover and legend, the bar groups,
// the function chooser and its failure; screenshots of both screens and the table.
TestKit {
    id: test

    name: "LineChart"
    width: 1440
    height: 900

    AppRoot {
        id: app
        anchors.fill: parent
    }

    Component {
        id: chartViewComponent
        ChartView {
            width: 300
            height: 200
            LineSeries {
                XYPoint { x: 1; y: 3 }
                XYPoint { x: 2; y: 1 }
            }
        }
    }

    ChartFuncModel {
        id: lister
        game: Games.Id3d
    }

    ChartFuncModel {
        id: ssqLister
        game: Games.IdSsq
    }

    property Item page: app.stack.currentItem
    // The functions of 福彩3D's line and bar charts by key, from the server.
    property var funcs: ({})

    function func(key) {
        verify(funcs[key], "the server lists " + key);
        return funcs[key];
    }

    function initTestCase() {
        lister.init(0, []);
        tryVerify(() => lister.loaded && !lister.busy, 10000);
        for (const f of lister.data)
            funcs[f.k] = f;
    }

    // 双色球 和值: the newest 30 draws end with the empty next issue, the 30 before them (往前30期)
    // with a drawn one; the captions name the drawn issues, the table holds the 30 draws.
    function test_ssqSumPages() {
        ssqLister.init(0, []);
        tryVerify(() => ssqLister.loaded && !ssqLister.busy, 10000);
        const hz = ssqLister.data.find(f => f.k === "hz");
        verify(hz, "the server lists 双色球 hz");
        Router.push("/charts", { id: Games.IdSsq, set: { n: "测试", t: 0, l: [{ k: "hz", h: { n: hz.n, m: hz.m, t: hz.t }, w: 1 }] } });
        tryCompare(app.stack, "busy", false);
        const p = page;
        tryVerify(() => p.model.hasData && !p.model.busy, 15000, "the first reply");
        compare(caption(p), "2026067~2026096  30期");
        compare(named(p, "lineCaption").text, "2026067~2026096  30期");
        // The buttons of the action bar move while the first reply lays the page out.
        mouseClick(laidOut(named(p.actionBar, "backButton")));
        tryCompare(p.model, "statsText", "2026037~2026066  30期", 10000);
        // The reply makes the cards anew: by index, and clicked once laid out.
        const card = all(p, "statsCard").find(c => c.index === 0);
        mouseClick(laidOut(named(card, "tableToggle")));
        const table = named(p, "dataTable");
        tryVerify(() => table.source !== null);
        compare(table.source.total, 30);
        Platform.setClipboardText("");
        table.forceActiveFocus();
        keySequence(StandardKey.Copy);
        tryVerify(() => Platform.clipboardText() !== "");
        const lines = Platform.clipboardText().split("\n");
        compare(lines.length, 31);
        verify(lines.slice(1).every(l => /^20260[3-6]\d\t\d/.test(l)), lines.join("|"));
        keySequence("Ctrl+Home");
        tryCompare(p.model, "statsText", "2026067~2026096  30期", 10000);
        tryCompare(table.source, "total", 30);
    }

    function init() {
        TestHooks.resetSettings();
        idle();
        Router.go("/");
        tryCompare(app.stack, "depth", 1);
        TestHooks.resetRequests();
    }

    function cleanupTestCase() {
        TestHooks.resetSettings();
        idle();
    }

    function args(keys, type) {
        return { id: Games.Id3d, set: { n: "测试", t: type ?? 0, l: keys.map(k => ({ k: k, h: { n: func(k).n, m: func(k).m, t: func(k).t }, w: 1 })) } };
    }

    // Opens a chart route and waits for its first reply.
    function open(route, keys) {
        Router.push(route, args(keys, route === "/charts" ? 0 : 1));
        tryCompare(app.stack, "busy", false);
        compare(page.routePath, route);
        tryVerify(() => page.model.hasData && !page.model.busy, 15000, "the first reply");
        return page;
    }

    function caption(p) {
        return p.model.statsText;
    }

    function lineRequests() {
        return TestHooks.requests("/v1/chart/line");
    }

    // Qt Charts runs only on a widgets application: a ChartView loads and draws its series.
    function test_chartViewLoads() {
        const view = createTemporaryObject(chartViewComponent, test);
        verify(view);
        compare(view.count, 1);
        compare(view.series(0).count, 2);
        waitForRendering(view);
    }

    function test_latestSum() {
        const p = open("/charts", ["hz"]);
        compare(caption(p), "2026192~2026221  30期");
        compare(named(p, "lineCaption").text, "2026192~2026221  30期");
        verify(p.model.showIssue);
        compare(p.model.axisLabel(1), "26-192");
        tryVerify(() => all(p.chart, "issueLabel").length > 0);
        compare(all(p.chart, "issueLabel")[0].text, "26-192");
        const card = all(p, "statsCard")[0];
        const headings = all(card, "statsHeading").map(l => l.text);
        const cells = all(card, "statsCell").map(l => l.text);
        compare(cells[headings.indexOf("平均值")], "14.10");
        compare(cells[headings.indexOf("最小")], "6.00");
        compare(cells[headings.indexOf("最大")], "25.00");
        verify(cells[headings.indexOf("50%")].startsWith("≤"));

        mouseClick(named(card, "tableToggle"));
        const table = named(p, "dataTable");
        tryVerify(() => table.source !== null);
        compare(table.source.total, 30);
        compare(all(table, "tableRow").length, 10);  // the first page
        // The table opens below the cards: scrolled into view as a user would, then clicked
        // where it is laid out.
        laidOut(table);
        p.scroll.contentY = Math.max(0, Math.min(table.mapToItem(p.scroll.contentItem, 0, 0).y - 8,
                                                 p.scroll.contentHeight - p.scroll.height));
        const issue = laidOut(all(table, "tableHeading")[0]);
        mouseClick(issue);  // ascending
        mouseClick(issue);  // descending
        compare(table.source.sortColumn, 0);
        compare(table.source.sortAscending, false);
        Platform.setClipboardText("");
        table.forceActiveFocus();
        keySequence(StandardKey.Copy);
        tryVerify(() => Platform.clipboardText() !== "");
        const lines = Platform.clipboardText().split("\n");
        compare(lines[0], ["期号", "奖号", func("hz").n].join("\t"));
        verify(lines[1].startsWith("2026221\t296\t17.0"), lines[1]);
        compare(lines.length, 31);
    }

    function test_paging_data() {
        return [
            { tag: "buttons", keys: false },
            { tag: "keys", keys: true }
        ];
    }

    function test_paging(data) {
        const p = open("/charts", ["hz"]);
        const bar = p.actionBar;
        const step = (button, key) => {
            const before = p.model.statsText;
            if (data.keys)
                keySequence(key);
            else
                mouseClick(named(bar, button));
            tryVerify(() => p.model.statsText !== before, 10000);
        };
        step("backButton", "Ctrl+Left");
        step("backButton", "Ctrl+Left");
        step("forwardButton", "Ctrl+Right");
        compare(caption(p), "2026162~2026191  30期");
        step("latestButton", "Ctrl+Home");
        compare(caption(p), "2026192~2026221  30期");
        const sent = lineRequests();
        if (data.keys)
            keySequence("Ctrl+-");
        else
            mouseClick(named(bar, "fewerButton"));
        // The button and the shortcut send their request from their handler, done by now.
        compare(lineRequests(), sent, "fewer than 30 draws are not asked for");
        if (data.keys)
            keySequence("Ctrl+=");
        else
            mouseClick(named(bar, "moreButton"));
        tryVerify(() => caption(p).endsWith("  60期"), 10000);
        compare(lineRequests(), sent + 1, "only the 60 draws asked for since");
    }

    function test_actionTips_data() {
        return [
            { tag: "latest", name: "latestButton", tip: "最近30期" },
            { tag: "back", name: "backButton", tip: "往前30期" },
            { tag: "forward", name: "forwardButton", tip: "往后30期" },
            { tag: "more", name: "moreButton", tip: "多30期" },
            { tag: "fewer", name: "fewerButton", tip: "少30期" },
            { tag: "query", name: "queryButton", tip: "自定义查询" },
            { tag: "chooser", name: "chooserButton", tip: "选择条件" },
            { tag: "maximize", name: "maximizeButton", tip: "最大化" }
        ];
    }

    function test_actionTips(data) {
        const p = open("/charts", ["hz"]);
        const button = named(p.actionBar, data.name);
        compare(button.tip, data.tip);
        mouseMove(button, button.width / 2, button.height / 2);
        tryVerify(() => button.ToolTip.toolTip.visible && button.ToolTip.text === data.tip, 5000);
        mouseMove(p, 5, p.height - 5);
    }

    // Hovering shows the draw's tooltip and marker; leaving the chart clears them. A legend
    // click hides a line and a second one shows it, without a request.
    function test_hoverAndLegend() {
        const p = open("/charts", ["hz", "ac"]);
        mouseClick(all(p, "funcChip")[1]);  // both drawn
        tryCompare(p.model.checkedItems, "length", 2);
        // Both drawn from the reply: each card has its figures.
        tryVerify(() => !p.model.busy && p.model.statsCards().length === 2
                  && p.model.statsCards().every(c => c.has), 5000, "both functions' data");
        const view = p.chart.view;
        p.scroll.contentY = 0;
        laidOut(view);
        mouseMove(view, view.plotArea.x + view.plotArea.width / 2, view.plotArea.y + 20);
        tryVerify(() => p.model.touchedValue >= 0);
        const tip = p.chart.tooltip;
        tryVerify(() => tip.visible && tip.html.indexOf("期号 = ") >= 0 && tip.html.indexOf(func("ac").n + " = ") >= 0,
                  5000, "the tip of the touched draw with both functions");
        verify(tip.html.indexOf("奖号 = ") >= 0, tip.html);
        const bold = all(p.chart, "issueLabel").filter(l => l.font.bold);
        compare(bold.length, 1);
        compare(bold[0].text, p.model.axisLabel(p.model.touchedValue));
        mouseMove(p, 5, p.height - 5);
        tryCompare(p.model, "touchedValue", -1);
        verify(!tip.visible);

        const sent = lineRequests();
        const entry = all(p.chart, "legendEntry")[0];
        mouseClick(entry);
        verify(!p.model.shown("hz"));
        mouseClick(entry);
        verify(p.model.shown("hz"));
        compare(lineRequests(), sent);
    }

    // The query sheet starts from the game's query; its query button hands the new one to the
    // chart and closes the sheet.
    function test_querySheet() {
        const p = open("/charts", ["hz"]);
        mouseClick(laidOut(named(p.actionBar, "queryButton")));
        const sheet = p.querySheet;
        tryCompare(sheet, "opened", true);
        const content = sheet.content;
        tryVerify(() => content && content.ready, 10000);
        content.setLimitChip(60);
        tryCompare(sheet, "visible", false);
        tryVerify(() => caption(p) === "2026162~2026221  60期", 10000);
    }

    // Maximised: no app bar and no chips, the chart as high as the window; the action bar stays.
    function test_maximize() {
        const p = open("/charts", ["hz", "ac"]);
        const chips = named(p, "funcChips");
        verify(chips.visible);
        mouseClick(standing(named(p.actionBar, "maximizeButton"), "the maximize button"));
        tryCompare(p.model, "maximized", true);
        verify(!p.header.visible);
        verify(!chips.visible);
        verify(p.actionBar.visible);
        compare(p.chart.chartHeight, test.height);
        mouseClick(standing(named(p.actionBar, "maximizeButton"), "the maximize button"));
        tryCompare(p.model, "maximized", false);
        verify(p.header.visible);
        verify(chips.visible);
        compare(p.chart.chartHeight, 0.72 * Math.min(test.width, test.height));
    }

    function test_drawerSwitches_data() {
        return [
            { tag: "显示圆点", name: "pointsSwitch", prop: "showPoints" },
            { tag: "绘制弧线", name: "curvedSwitch", prop: "isCurved" },
            { tag: "显示期号", name: "issueSwitch", prop: "showIssue" },
            { tag: "折线区域", name: "stackedSwitch", prop: "stacked" },
            { tag: "三期均线", name: "m3Switch", prop: "showM3" },
            { tag: "三期均线区域", name: "m3AreaSwitch", prop: "showM3Area" },
            { tag: "多条件单选模式", name: "singleSwitch", prop: "singleChecked" }
        ];
    }

    // Each switch shows and flips its option and closes the drawer; the chart is drawn again
    // from the data held, without a request.
    function test_drawerSwitches(data) {
        const p = open("/charts", ["hz"]);
        const before = p.model[data.prop];
        const sent = lineRequests();
        mouseClick(named(p, "drawerButton"));
        tryCompare(p.drawer, "opened", true);
        const sw = named(p.drawer.contentItem, data.name);
        compare(sw.text, data.tag);
        compare(sw.checked, before);
        mouseClick(sw);
        tryCompare(p.model, data.prop, !before);
        tryCompare(p.drawer, "visible", false);
        compare(sw.checked, !before);
        // The switch's handler, and whatever it queued, ran before the drawer finished closing.
        compare(lineRequests(), sent);
        if (data.prop === "showIssue") {
            verify(p.model.funcMemo.indexOf("如0～30表示最近30期") >= 0);
            tryVerify(() => all(p.chart, "issueLabel")[0].text === "1");
        }
        // The options are stored for every later chart: put this one back.
        mouseClick(named(p, "drawerButton"));
        tryCompare(p.drawer, "opened", true);
        mouseClick(sw);
        tryCompare(p.model, data.prop, before);
        tryCompare(p.drawer, "visible", false);
    }

    function test_escClosesSheets_data() {
        return [
            { tag: "query", button: "queryButton", sheet: "querySheet" },
            { tag: "chooser", button: "chooserButton", sheet: "funcSheet" }
        ];
    }

    function test_escClosesSheets(data) {
        const p = open("/charts", ["hz"]);
        mouseClick(laidOut(named(p.actionBar, data.button)));
        const sheet = p[data.sheet];
        tryCompare(sheet, "opened", true, 10000);
        keyClick(Qt.Key_Escape);
        tryCompare(sheet, "visible", false);
    }

    // The chooser lists the kind's functions by tag; a tick appends a chip; confirming without
    // a change still refreshes; a stopped server gives the error and a retry.
    function test_chooser() {
        const p = open("/charts", ["hz"]);
        mouseClick(laidOut(named(p.actionBar, "chooserButton")));
        const sheet = p.funcSheet;
        tryCompare(sheet, "opened", true, 10000);
        compare(sheet.height, test.height, "the sheet starts at full height");
        const fm = sheet.funcModel;
        tryVerify(() => fm.loaded && !fm.busy, 10000);
        compare(TestHooks.targets("/v1/chart/list").pop(), "/v1/chart/list?id=1&ft=0");
        const tags = fm.data.map(f => f.t);
        compare(tags, tags.slice().sort());
        compare(all(sheet.contentItem, "chosenChip").length, 1);
        // The list lays its rows out a pass after the reply: a click taken from rows not yet
        // placed lands on the row that comes to lie there.
        laidOut(named(sheet.contentItem, "funcList"));
        const tiles = all(sheet.contentItem, "funcTile");
        verify(tiles.length > 1);
        const other = tiles.find(t => t.modelData.k !== "hz");
        mouseClick(laidOut(other));
        tryCompare(fm.chosen, "length", 2);
        compare(fm.chosen[1].k, other.modelData.k);
        mouseClick(all(sheet.contentItem, "chosenChip")[1]);  // dropped again
        tryCompare(fm.chosen, "length", 1);
        verify(!other.checked);

        const sent = lineRequests();
        mouseClick(named(sheet.contentItem, "confirmChooser"));
        tryCompare(sheet, "visible", false);
        tryVerify(() => lineRequests() === sent + 1, 10000, "the unchanged choice refreshes");

        const error = named(sheet.contentItem, "chooserError");
        whileServerStopped(() => {
            mouseClick(laidOut(named(p.actionBar, "chooserButton")));
            tryCompare(sheet, "opened", true);
            tryVerify(() => fm.error && !fm.busy, 15000, "no endless spinner");
            tryVerify(() => error.visible);
            compare(error.text, "数据获取失败,\n请稍后再重试!");
        });
        mouseClick(named(sheet.contentItem, "chooserRetry"));
        tryVerify(() => fm.loaded && !fm.busy && !fm.error, 15000);
        keyClick(Qt.Key_Escape);
        tryCompare(sheet, "visible", false);
    }

    function test_barLatestSum() {
        const p = open("/charts_bar", ["hz"]);
        compare(p.model.statsText, "2026192~2026221  30期");
        compare(named(p, "barCaption").text, "2026192~2026221  30期");
        const bars = p.chart.bars;
        compare(bars.labels.length, 14);
        const counts = bars.sets[0].values;
        const highest = Math.max(...counts);
        compare(highest, 4);
        compare(bars.labels.filter((l, i) => counts[i] === 4).sort(), ["13", "17"]);
        compare(bars.top, 4.8);
        tryCompare(p.chart.view, "count", 1);
        compare(p.chart.view.axisY(p.chart.view.series(0)).max, 4.8);
    }

    // Multiple mode: dropping the only chosen chip asks for the set's first function.
    function test_barDropOnlyChip() {
        const p = open("/charts_bar", ["ac", "hz"]);
        p.model.changeSingleChecked(false);
        mouseClick(all(p, "funcChip")[1]);  // hz added
        tryVerify(() => !p.model.busy && p.model.checkedItems.length === 2, 10000);
        mouseClick(all(p, "funcChip")[0]);  // ac dropped
        tryVerify(() => !p.model.busy && p.model.checkedItems.length === 1, 10000);
        mouseClick(all(p, "funcChip")[1]);  // hz, the only one, dropped
        tryVerify(() => !p.model.busy, 10000);
        const last = TestHooks.targets("/v1/chart/bar").pop();
        verify(last.indexOf("fn=ac&") >= 0, last);
        compare(p.model.checkedItems.map(f => f.k), ["ac"]);
    }

    // A bar request without a reply ends the spinner with the error and a retry.
    function test_barStoppedServer() {
        const p = open("/charts_bar", ["hz"]);
        const box = named(p, "barError");
        whileServerStopped(() => {
            const sent = TestHooks.requests("/v1/chart/bar");
            mouseClick(laidOut(named(p.actionBar, "backButton")));
            tryVerify(() => TestHooks.requests("/v1/chart/bar") > sent, 15000, "the click asks again");
            tryVerify(() => p.model.error && !p.model.busy, 15000, "the failure shown");
            verify(box.visible);
        });
        mouseClick(named(box, "barRetry"));
        tryVerify(() => !p.model.error && !p.model.busy && p.model.hasData, 15000);
        compare(p.model.statsText, "2026162~2026191  30期");
    }

    function test_screenshots_data() {
        const rows = [];
        for (const dark of [false, true]) {
            for (const size of [[1440, 900], [800, 600]])
                rows.push({ tag: (dark ? "dark-" : "light-") + size[0] + "x" + size[1], width: size[0], height: size[1], dark: dark });
        }
        return rows;
    }

    function test_screenshots(data) {
        if (TestHooks.screenshotDir === "")
            skip("no screenshot folder");
        test.width = data.width;
        test.height = data.height;
        Theme.changeDarkMode(data.dark);
        const p = open("/charts", ["hz", "ac"]);
        mouseClick(all(p, "funcChip")[1]);
        tryVerify(() => p.model.checkedItems.length === 2 && p.model.statsCards().length === 2, 10000);
        p.model.changeShowM3(true);
        p.model.changeShowM3Area(true);
        waitForRendering(laidOut(p.chart));
        shot("line-chart-m3-" + data.tag);
        p.model.onChangeShowTable();
        const table = named(p, "dataTable");
        tryVerify(() => table.visible && table.height > 100);
        laidOut(table);
        p.scroll.contentY = Math.max(0, table.mapToItem(p.scroll.contentItem, 0, 0).y - 8);
        waitForRendering(laidOut(table));
        shot("line-table-" + data.tag);
        Router.pop();
        tryCompare(app.stack, "depth", 1);
        const b = open("/charts_bar", ["hz"]);
        laidOut(b);
        shot("bar-chart-" + data.tag);
        Theme.changeDarkMode(false);
        test.width = 1440;
        test.height = 900;
    }
}
