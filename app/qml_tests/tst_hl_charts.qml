import QtQuick
import QtQuick.Controls
import QtTest
import Kelto.App
import Kelto.Testing

// The row-column charts on the real server with the shipped draws: the 双色球 grid and its
// stored columns, the 快乐8 hot chart and its spiral boards, and the 福彩3D hot code tile.
TestKit {
    id: test

    name: "HlCharts"
    width: 1440
    height: 900

    AppRoot {
        id: app
        anchors.fill: parent
    }

    property Item page: app.stack.currentItem

    Component {
        id: tileComponent
        Item {
            property alias tile: tile
            width: 1000
            height: 1400
            HotCodeTile {
                id: tile
                width: parent.width
                game: Games.Id3d
            }
        }
    }

    function open(path, argument) {
        Router.go("/");
        tryCompare(app.stack, "depth", 1);
        Router.push(path, argument);
        tryCompare(app.stack, "busy", false);
        compare(page.routePath, path);
        tryVerify(() => page._laidOut);
    }

    // The painted grids among the children of `item`, in their order.
    function grids(item) {
        return all(item, "").filter(i => typeof i.cellCount === "number" && typeof i.shade === "function");
    }

    function firstTile(view) {
        tryVerify(() => view.count > 0 && view.itemAtIndex(0) !== null, 10000);
        return grids(view.itemAtIndex(0));
    }

    // Stores a settings key on the server and waits for the write.
    function putKey(key, value) {
        TestHooks.putKey(key, value);
        tryCompare(TestHooks, "busy", false, 5000);
    }

    function clearKey(key) {
        TestHooks.clearKey(key);
        tryCompare(TestHooks, "busy", false, 5000);
    }

    function chip(line, label) {
        return named(line, "chip_" + label);
    }

    function cleanupTestCase() {
        clearKey("ID.IdSsq_chart_hl");
        clearKey("ID.IdKl8_chart_hl");
        clearKey("ID.Id3d_chart_hl");
        Router.go("/");
    }

    // The app bar's own buttons read on the bar in both themes: the light theme's bar is the
    // accent colour, which a button in the default accent would vanish into.
    function test_barButtonsShow_data() {
        const rows = [];
        for (const dark of [false, true]) {
            for (const [path, argument] of [["/tools_dltRowCol", Games.IdSsq], ["/tools_Kl8Hot", undefined], ["/tools_kl8Jn", undefined]])
                rows.push({ tag: path + (dark ? " dark" : " light"), path: path, argument: argument, dark: dark });
        }
        return rows;
    }

    function test_barButtonsShow(data) {
        Theme.changeDarkMode(data.dark);
        try {
            open(data.path, data.argument);
            const bar = page.header.background.color;
            const buttons = [named(page.header, "menuButton")];
            if (data.path !== "/tools_dltRowCol") {
                buttons.push(named(page.header, "queryToggle"));
                tryVerify(() => buttons[1].visible, 10000, "the query toggle shows once the chart is in");
            }
            for (const button of buttons)
                verify(contrast(button.color, bar) >= 3, button.objectName + ": " + button.color + " on " + bar);
        } finally {
            Theme.changeDarkMode(false);
        }
    }

    function test_ssqRowColumn() {
        clearKey("ID.IdSsq_chart_hl");
        open("/tools_dltRowCol", Games.IdSsq);
        tryCompare(page, "title", "双色球 - 行列图 (7 x 7)");
        const view = named(page, "hlGrid");
        tryCompare(view, "count", 30, 10000);
        const cells = firstTile(view);
        compare(cells.length, 1);
        const grid = cells[0];
        compare(grid.issue, 2026096);
        const filled = [];
        let light = 0;
        for (let i = 0; i < grid.cellCount; ++i) {
            if (grid.count(i) > 0)
                filled.push(i);
            else if (Math.abs(grid.shade(i) - 0.3) < 1e-9)
                ++light;
        }
        compare(filled, [0, 3, 15, 21, 25, 30, 36]);
        compare(grid.label(36), "04");
        compare(light, 24);
        verify(!named(page, "legend").visible);
        verify(!page.model.hasContentChoice);

        page.drawer.open();
        tryCompare(page.drawer, "opened", true);
        verify(!named(page.drawer.contentItem, "contentLine").visible);
        mouseClick(chip(named(page.drawer.contentItem, "columnLine"), "? x 10 列"));
        tryCompare(page.drawer, "opened", false);
        compare(page.title, "双色球 - 行列图 (5 x 10)");
        tryVerify(() => {
            TestHooks.readKey("ID.IdSsq_chart_hl");
            tryCompare(TestHooks, "busy", false, 5000);
            return TestHooks.keyText().indexOf('"ID.IdSsq_chart_hl_col":10') >= 0;
        }, 5000);

        open("/tools_dltRowCol", Games.IdSsq);
        tryCompare(page, "title", "双色球 - 行列图 (5 x 10)", 5000);
        shots("hl_ssq");
    }

    function test_3dHasContentChoice() {
        clearKey("ID.Id3d_chart_hl");
        open("/tools_dltRowCol", Games.Id3d);
        tryCompare(page, "title", "福彩3D - 行列图 (6 x 5)");
        const line = named(page.drawer.contentItem, "contentLine");
        verify(page.model.hasContentChoice);
        compare(line.title, "显示内容");
        compare(line.selected, 1);
        page.drawer.open();
        tryCompare(page.drawer, "opened", true);
        verify(line.visible);
        mouseClick(chip(line, "默认"));
        tryCompare(page.drawer, "opened", false);
        verify(named(page, "legend").visible);
        const cells = firstTile(named(page, "hlGrid"));
        compare(cells.length, 2);
        compare(cells[0].kind, HlGrid.P3Hot);
        compare(cells[1].kind, HlGrid.P3Omit);
        verify(cells[0].headerShown);
        verify(!cells[1].headerShown);
        tryVerify(() => cells[0].replies > 0 && cells[1].replies > 0, 10000);
        verify(!cells[0].failed);
        shots("hl_3d_default");
    }

    function test_kl8HotChart() {
        clearKey("ID.IdKl8_chart_hl");
        TestHooks.resetRequests();
        open("/tools_Kl8Hot");
        tryCompare(page, "title", "行列图 (8 x 10)");
        page.drawer.open();
        tryCompare(page.drawer, "opened", true);
        mouseClick(chip(named(page.drawer.contentItem, "contentLine"), "冷热"));
        tryCompare(page.drawer, "opened", false);
        const view = named(page, "hlGrid");
        tryCompare(view, "count", 30, 10000);
        const cells = firstTile(view);
        compare(cells.length, 1);
        const hot = cells[0];
        compare(hot.issue, 2026221);
        compare(hot.periods, 100);
        tryVerify(() => hot.replies > 0, 10000);
        verify(!hot.failed);
        compare(hot.shade(11), 1.0);
        compare(hot.label(11), "12");
        compare(hot.labelColor(11), Qt.color("white"));
        fuzzyCompare(hot.shade(67), 0.015, 1e-9);
        const drawn = [];
        for (let i = 0; i < 80; ++i) {
            if (hot.count(i) > 0)
                drawn.push(hot.label(i));
        }
        compare(drawn.join(" "), view.itemAtIndex(0).modelData.code.split(" ").sort().join(" "));
        compare(drawn.length, 20);
        const asked = TestHooks.sent("/v1/hot").filter(t => t.startsWith("/v1/hot?id=22 "));
        verify(asked.indexOf('/v1/hot?id=22 {"f":["qq"],"i":2026221,"t":100}') >= 0, asked.join("\n"));
        // The tiles on screen ask, each once; the first tile's reply can come before the last
        // tile on screen is made. Qt's grid view may also make the row just past its edge before
        // it comes into sight, and such a tile asks too; no tile further away does.
        const request = issue => '/v1/hot?id=22 {"f":["qq"],"i":' + issue + ',"t":100}';
        const shown = () => {
            const out = [];
            for (let i = 0; i < view.count; ++i) {
                const tile = view.itemAtIndex(i);
                if (tile && tile.y + tile.height > view.contentY && tile.y < view.contentY + view.height)
                    out.push(i);
            }
            return out;
        };
        const askedHot = () => TestHooks.sent("/v1/hot").filter(t => t.startsWith("/v1/hot?id=22 "));
        const inView = () => shown().map(i => request(page.model.codes[i].issue));
        tryVerify(() => inView().every(r => askedHot().indexOf(r) >= 0), 10000, "the tiles on screen have asked");
        verify(shown().length > 0 && shown().length < 30, shown().length);
        const near = page.model.codes.slice(0, Math.max(...shown()) + 1 + view.perRow).map(d => request(d.issue));
        verify(askedHot().every(r => near.indexOf(r) >= 0), "only tiles on or next to the screen asked:\n" + askedHot().join("\n"));
        compare(new Set(askedHot()).size, askedHot().length, "each tile asked once");

        page.drawer.open();
        tryCompare(page.drawer, "opened", true);
        mouseClick(chip(named(page.drawer.contentItem, "columnLine"), "? x 6"));
        tryCompare(page.drawer, "opened", false);
        compare(page.title, "行列图 (14 x 6)");
        open("/tools_Kl8Hot");
        tryCompare(page, "title", "行列图 (14 x 6)", 5000);
    }

    function test_kl8HotChartScreens() {
        putKey("ID.IdKl8_chart_hl", '{"kl8_hot_chart_col":10,"kl8_hot_chart_size":3,"kl8_hot_chart_value":0}');
        open("/tools_Kl8Hot");
        tryCompare(page, "title", "行列图 (8 x 10)");
        const view = named(page, "hlGrid");
        tryCompare(view, "count", 30, 10000);
        const cells = firstTile(view);
        tryVerify(() => cells[0].replies > 0 && cells[1].replies > 0, 10000);
        shots("hl_kl8_hot");
    }

    function test_kl8Spiral() {
        putKey("ID.IdKl8_chart_hl", '{"kl8_hot_chart_Jn_id":3}');
        open("/tools_kl8Jn");
        tryCompare(page, "title", "01->80 - 数字螺旋", 10000);
        const view = named(page, "hlGrid");
        tryCompare(view, "count", 30, 10000);
        const board = firstTile(view)[0];
        compare(board.kind, HlGrid.Board);
        compare(board.label(40), "🀄️");
        compare(board.label(0), "56");
        fuzzyCompare(view.cellHeight / view.cellWidth, 10 / 9, 1e-6);
        shots("hl_kl8_spiral");
        page.drawer.open();
        tryCompare(page.drawer, "opened", true);
        mouseClick(named(page.drawer.contentItem, "issueSwitch"));
        tryCompare(page.model, "showIssue", false);
        compare(view.cellHeight, view.cellWidth);
        mouseClick(chip(named(page.drawer.contentItem, "layoutLine"), "尾号"));
        tryCompare(page.drawer, "opened", false);
        compare(page.title, "尾号 - 数字螺旋");
        compare(board.label(4 * 9 + 3), "10");
    }

    function test_hotCodeTile3d() {
        const holder = createTemporaryObject(tileComponent, test);
        const tile = holder.tile;
        const card = () => findChild(tile, "position_1");
        const row = () => card() ? findChild(card(), "row") : null;
        tryVerify(() => row() !== null, 5000);
        tryVerify(() => row().model.hotBars.length === 6 && row().model.omitBars.length === 6, 10000);
        const first = (bars, n) => bars.slice(0, n).map(b => b.text + ":" + b.count).join(" ");
        compare(first(row().model.omitBars, 3), "0:31 4:14 6:13");
        compare(first(row().model.hotBars, 2), "2:16 9:13");
        compare(first(row().model.coldBars, 2), "0:5 1:6");
        // An omission counts draws, as the help line defines it; hot and cold numbers count times
        // drawn.
        const units = name => all(named(card(), name), "unit").map(u => u.text).join("");
        tryCompare(named(card(), "omitBars"), "visible", true);
        compare(units("omitBars"), "期期期期期期");
        compare(units("coldBars"), "次次次次次次");
        compare(units("hotBars"), "次次次次次次");
        shot("hot-code-tile-3d", tile);
        const line = named(card(), "sparkline");
        tryCompare(line.model.values, "length", 100, 10000);
        verify(named(tile, "helpLine").text.indexOf("最近100期内") >= 0);

        TestHooks.resetRequests();
        mouseClick(named(tile, "segment_30"));
        compare(tile.count, 30);
        tryVerify(() => row() !== null && row().window === 30, 5000);
        tryVerify(() => named(tile, "helpLine").text.indexOf("最近30期内") >= 0);
        tryVerify(() => row().model.hotBars.length === 6, 10000);
        // Every row of the tile asked again over 30 draws, and nothing over another window.
        const rows = all(tile, "row");
        verify(rows.length >= 3, rows.length);
        tryVerify(() => TestHooks.sent("/v1/hot").length >= rows.length, 10000);
        const windows = TestHooks.sent("/v1/hot").concat(TestHooks.sent("/v1/omit")).map(t => t.indexOf('"t":30}') > 0);
        verify(windows.every(w => w), TestHooks.sent("/v1/hot").join("\n"));

        const path = Settings.chartFileName(Games.Id3d, "00_01_出号统计.png");
        verify(path.indexOf("/走势截图/") > 0 && path.endsWith("/福彩3D/00_01_出号统计.png"), path);
        let saved = "";
        tile.capture().then(p => saved = p);
        tryVerify(() => saved !== "", 10000);
        compare(saved, path);
        verify(TestHooks.imageSize(path).width === tile.width * 3);
    }
}
