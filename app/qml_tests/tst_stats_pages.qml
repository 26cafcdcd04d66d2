import QtQuick
import QtQuick.Controls
import QtTest
import Kelto.App
import Kelto.Testing

// The prize query and vertical statistics pages on the real server: a 6+1 file (two-zone
// levels, no sparkline or summary), 3D files of 4 and 1,001 codes, no files, a draw change,
// Enter in the draw field, the runs and tallies of a 3D file with all and no positions, a file
// given by its path only, three files with their colours and requests; with screenshots of
// both pages with two cards.
TestKit {
    id: test

    name: "StatsPages"
    width: 1440
    height: 900

    AppRoot {
        id: app
        anchors.fill: parent
    }

    property Item page: app.stack.currentItem

    function open(path, argument) {
        Router.go("/");
        tryCompare(app.stack, "depth", 1);
        Router.push(path, argument);
        tryCompare(app.stack, "busy", false);
        compare(page.routePath, path);
        tryVerify(() => page._laidOut);
        tryVerify(() => page.drawField._ready, 5000, "the kept draw text is read");
    }

    function cleanup() {
        Theme.changeDarkMode(false);
    }

    function setDraw(text) {
        page.drawField.field.text = text;
        compare(page.model.code, text);
    }

    function card(i) {
        const c = page.cards.itemAt(i);
        verify(c, "card " + i);
        return c;
    }

    // Waits for card i's reply and answers its body.
    function answered(i) {
        const body = card(i).body;
        tryVerify(() => !body.dataModel.busy, 10000, "card " + i + " is answered");
        return body;
    }

    function labels(item, name) {
        return all(item, name).map(l => l.text);
    }

    function gallery(name) {
        if (TestHooks.screenshotDir === "")
            return;
        for (const size of [[1440, 900], [800, 600]]) {
            test.width = size[0];
            test.height = size[1];
            laidOut(page);
            shot(name + "-light-" + size[0] + "x" + size[1], app);
            Theme.changeDarkMode(true);
            shot(name + "-dark-" + size[0] + "x" + size[1], app);
            Theme.changeDarkMode(false);
        }
        test.width = 1440;
        test.height = 900;
        laidOut(page);
    }

    function hitArgs(game, files) {
        return {
            "id": game,
            "files": files
        };
    }

    function test_ssqLevels() {
        open("/stats_hit", hitArgs(Games.IdSsq, [{
                        "f": "",
                        "c": ["01 04 16 22 26 31+04", "01 04 16 22 26 33+04", "01 02 03 04 05 06+08"]
                    }]));
        setDraw("01 04 16 22 26 31+04");
        mouseClick(named(page, "queryButton"));
        tryCompare(page.cards, "count", 1);
        const body = answered(0);
        verify(!body.dataModel.error, body.dataModel.errorText);
        verify(named(body, "hitBody").visible);
        verify(!named(body, "lineSwitch").visible);
        verify(!named(body, "sparklineBox").visible);
        verify(!named(body, "summary").visible);
        const bar = named(body, "barSwitch");
        verify(!named(body, "barChart").visible);
        mouseClick(bar);
        verify(named(body, "barChart").visible);
        laidOut(named(body, "barChart"));
        compare(labels(body, "barLabel"), ["2+0", "5+1", "6+1"]);
        compare(labels(body, "barCount"), ["1", "1", "1"]);
        compare(labels(body, "levelLabel"), ["6+1", "5+1", "2+0"]);
        // The table switch hides the table.
        mouseClick(named(body, "tableSwitch"));
        verify(!named(body, "levelTable").visible);
        mouseClick(named(body, "tableSwitch"));
        verify(named(body, "levelTable").visible);
    }

    // A 七乐彩 compound sent from a selection page: its 36 bets against 2026122, level by level.
    function test_qlcCompoundCountsItsBets() {
        open("/stats_hit", hitArgs(Games.IdQlc, [{
                        "f": "选号号码",
                        "c": ["01 02 03 04 05 06 07 08 09"]
                    }]));
        setDraw("03 04 05 06 07 11 24+09");
        mouseClick(named(page, "queryButton"));
        tryCompare(page.cards, "count", 1);
        const body = answered(0);
        verify(!body.dataModel.error, body.dataModel.errorText);
        mouseClick(named(body, "barSwitch"));
        laidOut(named(body, "barChart"));
        compare(labels(body, "barLabel"), ["4+0", "5+0", "3+1", "4+1", "5+1"]);
        // The counts stand over bars of their height: read them in their bars' order.
        compare(all(body, "barCount").sort((a, b) => a.mapToItem(null, 0, 0).x - b.mapToItem(null, 0, 0).x)
                .map(l => l.text), ["5", "3", "10", "15", "3"]);
        gallery("stats_hit-qlc-compound");
    }

    function test_3dSparklineAndSummary() {
        const many = [];
        for (let i = 0; i < 1001; ++i)
            many.push(String(i % 1000).padStart(3, "0"));
        open("/stats_hit", hitArgs(Games.Id3d, [{
                        "f": "四注.txt",
                        "c": ["296", "123", "290", "996"]
                    }, {
                        "f": "千注.txt",
                        "c": many
                    }]));
        setDraw("296");
        // Enter in the draw field runs the query.
        page.drawField.field.forceActiveFocus();
        keyClick(Qt.Key_Return);
        tryCompare(page.cards, "count", 2);
        const small = answered(0);
        verify(!small.dataModel.error, small.dataModel.errorText);
        compare(named(card(0), "cardTitle").text, "四注.txt");
        verify(named(small, "lineSwitch").visible);
        const line = named(small, "sparkline");
        verify(line.visible);
        compare(line.pointCount, 4);
        compare(small.dataModel.hits, [3, 0, 2, 2]);
        verify(named(small, "summary").visible);
        compare(small.summaryText, "最小命中: 0  最大命中: 3  平均命中: 1.750  峰值命中: 2");
        mouseClick(named(small, "lineSwitch"));
        verify(!named(small, "sparklineBox").visible);

        const big = answered(1);
        verify(!big.dataModel.error, big.dataModel.errorText);
        verify(!named(big, "lineSwitch").visible);
        verify(!named(big, "sparklineBox").visible);
        verify(named(big, "barSwitch").visible);
        verify(named(big, "tableSwitch").visible);
        verify(named(big, "levelTable").visible);
        verify(big.dataModel.levels.length > 0);
        mouseClick(named(big, "barSwitch"));
        verify(named(big, "barChart").visible);
        gallery("stats_hit-two-cards");

        // Shift and the wheel move the level table sideways once it is wider than the card.
        const list = named(big, "levelList");
        if (list.contentWidth > list.width) {
            const x = list.contentX;
            mouseWheel(list, 20, 20, 0, -120, Qt.NoButton, Qt.ShiftModifier);
            verify(list.contentX > x);
        }

        // A change of the draw removes the cards until the next query.
        setDraw("297");
        compare(page.cards.count, 0);
        mouseClick(named(page, "queryButton"));
        tryCompare(page.cards, "count", 2);
    }

    function test_noFilesSendNothing() {
        open("/stats_hit", hitArgs(Games.Id3d, []));
        compare(page.fileList.list.count, 0);
        TestHooks.resetRequests();
        mouseClick(named(page, "queryButton"));
        // The query makes its cards, and they their requests, from the click itself.
        compare(page.cards.count, 0);
        compare(TestHooks.targets("/v1/tools/code/stats/hit").length, 0);
    }

    function openVertical(lines) {
        open("/stats_vertical", Games.Id3d);
        compare(page.model.labels, ["百位", "十位", "个位"]);
        setDraw("296");
        for (const text of lines)
            page.fileList.list.addText(text);
    }

    function test_verticalRunsAndTallies() {
        openVertical(["296\n123\n290\n996", "296\n296\n123"]);
        const chips = named(page, "positionChips");
        compare(page.model.flags, [true, true, true]);
        TestHooks.resetRequests();
        mouseClick(named(page, "countButton"));
        tryCompare(page.cards, "count", 2);
        const body = answered(0);
        verify(!body.dataModel.error, body.dataModel.errorText);
        compare(body.dataModel.hits, [3, 0, 2, 2]);
        const runs = named(body, "runList");
        laidOut(runs);
        const runCells = [];
        for (let i = 0; i < runs.count; ++i) {
            const cell = runs.itemAtIndex(i);
            runCells.push(named(cell, "upper").text + "(" + named(cell, "lower").text + ")");
        }
        compare(runCells, ["3(1)", "0(1)", "2(2)"]);
        compare(labels(body, "tallyTitle"), ["中 3", "中 2", "中 0"]);
        verify(named(body, "sparkline").visible);
        compare(String(named(body, "sparkline").color), String(Utils.randomColor(1)));
        compare(String(named(answered(1), "sparkline").color), String(Utils.randomColor(2)));
        compare(TestHooks.targets("/v1/tools/code/stats/vertical").length, 2);
        gallery("stats_vertical-two-cards");

        // A chip removes the cards; all chips off give one run and one tally entry.
        for (const name of ["百位", "十位", "个位"]) {
            mouseClick(named(chips, "chip_" + name));
            compare(page.cards.count, 0);
        }
        compare(page.model.flags, [false, false, false]);
        mouseClick(named(page, "countButton"));
        tryCompare(page.cards, "count", 2);
        const off = answered(0);
        compare(off.dataModel.runCount, 1);
        compare(off.dataModel.tallies.length, 1);
        compare(off.dataModel.tallies[0].key, "0");
    }

    function test_verticalPathOnlyAndColours() {
        Settings.changeFileOption("filter.file.content", false);
        tryCompare(Settings, "saveFileContent", false);
        const path = TestHooks.scratchDir() + "/媒体.jsm";
        verify(TestHooks.writeFile(path, "296\n123\n"));
        openVertical(["296\n123", "123\n123"]);
        page.fileList.list.addFiles([path]);
        tryCompare(page.fileList.list, "count", 3);
        Settings.changeFileOption("filter.file.content", true);
        tryCompare(Settings, "saveFileContent", true);
        TestHooks.resetRequests();
        mouseClick(named(page, "countButton"));
        tryCompare(page.cards, "count", 3);
        const colours = [];
        for (let i = 0; i < 3; ++i)
            colours.push(String(answered(i).dataModel.color));
        compare(colours, [1, 2, 3].map(n => String(Utils.randomColor(n))));
        compare(TestHooks.targets("/v1/tools/code/stats/vertical").length, 3);
        const pathOnly = answered(2);
        verify(named(pathOnly, "errorTile").visible);
        compare(pathOnly.dataModel.errorText, "空白号码");
    }
}
