import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtTest
import Kelto.App
import Kelto.Testing

// The trend tables on the real server: the 福彩3D table of the three positions with its draw
// and footer rows, the drawer's switches and what they store, capture mode, the second
// version's scrolling, the 3D sum table; and what the painted cells show, on a table of its
// own.
TestKit {
    id: test

    name: "ChartTable"
    width: 1440
    height: 900

    AppRoot {
        id: app
        anchors.fill: parent
    }

    property Item page: app.stack.currentItem

    Component {
        id: renderComponent
        Item {
            property alias model: model
            property alias view: view
            width: 800
            height: 420
            TableChartModel {
                id: model
            }
            TrendTableView {
                id: view
                anchors.fill: parent
                model: model
                variant: 0
            }
        }
    }

    function basicSet(extra) {
        const args = {
            set: { n: "基本走势", t: 3, l: ["dw1", "dw2", "dw3"].map(k => ({ k: k, h: { n: k, m: "", t: "" }, w: 3 })) },
            id: Games.Id3d
        };
        for (const k in extra ?? {})
            args[k] = extra[k];
        return args;
    }

    function open(path, argument) {
        Router.go("/");
        tryCompare(app.stack, "depth", 1);
        Router.push(path, argument);
        tryCompare(app.stack, "busy", false);
        compare(page.routePath, path);
        tryVerify(() => page._laidOut);
    }

    function openTable(path, argument) {
        open(path, argument);
        tryVerify(() => page.model.hasData, 15000, "the table arrives");
        // The table is shown with its data; the page's layout gives it its size at the next
        // polish, and the view fits its cells to that size.
        tryVerify(() => page.table.width > 0 && page.table.view.available === page.table.width,
                  5000, "the table is laid out");
        return page.table.view;
    }

    function storedBox() {
        TestHooks.readKey("tools_chart_set");
        idle();
        return JSON.parse(TestHooks.keyText() || "{}");
    }

    function rowNamed(view, text) {
        for (let r = 0; r < view.rowCount; ++r) {
            if (view.cellText(0, r, 0) === text)
                return r;
        }
        fail("no row " + text);
    }

    function cleanup() {
        Router.go("/");
        Theme.changeDarkMode(false);
    }

    // Waits until the page is laid out at its size and its table fits its cells to it.
    function fitted() {
        laidOut(app);
        if (page.table)
            tryVerify(() => page.table.width > 0 && page.table.view.available === page.table.width,
                      5000, "the table is laid out");
    }

    // Both themes at the two window sizes, when screenshots are asked for.
    function gallery(name) {
        for (const size of [[1440, 900], [800, 600]]) {
            test.width = size[0];
            test.height = size[1];
            fitted();
            shot(name + "-light-" + size[0] + "x" + size[1], app);
            Theme.changeDarkMode(true);
            shot(name + "-dark-" + size[0] + "x" + size[1], app);
            Theme.changeDarkMode(false);
        }
        test.width = 1440;
        test.height = 900;
        fitted();
    }

    function test_screens() {
        if (TestHooks.screenshotDir === "")
            skip("no screenshot folder");
        const wide = basicSet();
        openTable("/charts_table", wide);
        gallery("charts_table");
        page.model.changeAutoBallSize(true);
        gallery("charts_table-fitted");
        page.model.changeAutoBallSize(false);
        openTable("/charts_table", basicSet({ capture: true, caption: "每天开奖" }));
        gallery("charts_table-capture");
        openTable("/charts_table_v2", wide);
        page.model.changeShowMiss(true);
        gallery("charts_table_v2");
        page.table.scrollTo(200, 300);
        gallery("charts_table_v2-scrolled");
        page.model.changeShowMiss(false);
        page.drawer.open();
        tryCompare(page.drawer, "opened", true);
        gallery("charts_table_v2-drawer");
        page.drawer.close();
        page.model.changeLockPortrait(true);
        gallery("charts_table_v2-turned");
        page.model.changeLockPortrait(false);
        open("/lot_3d_hz_table");
        tryVerify(() => !page.model.busy && page.model.hasData, 10000);
        gallery("lot_3d_hz_table");
    }

    // The filled chips of the captured tables (big/small, odd/even, prime, up/level/down and
    // their ratio columns, in the palette's pale and mid colours) carry text that reads on
    // their fill in both themes.
    function test_chipsRead_data() {
        const rows = [];
        for (const [name, game, keys] of [
                 ["大小走势", Games.IdSsq, "hm.txt,dw1.dx,dw2.dx,dw3.dx,dw4.dx,dw5.dx,dw6.dx,dw7.dx,dxbl"],
                 ["奇偶走势", Games.IdSsq, "hm.txt,dw1.jo,dw2.jo,dw3.jo,dw4.jo,dw5.jo,dw6.jo,dw7.jo,jobl"],
                 ["质合走势", Games.IdSsq, "hm.txt,dw1.zh,dw2.zh,dw3.zh,dw4.zh,dw5.zh,dw6.zh,dw7.zh,zhbl"],
                 ["升平降", Games.IdSsq, "hm.txt,dw1.spj,dw2.spj,dw3.spj,dw4.spj,dw5.spj,dw6.spj,dw7.spj,hz.spj,hzw.spj,kd.spj,pjz.spj"],
                 ["升平降", Games.Id3d, "hm.txt,hmfb,dw1.spj,dw2.spj,dw3.spj,hz.spj,hzw.spj,kd.spj,pjz.spj"]]) {
            for (const dark of [false, true])
                rows.push({ tag: Utils.gameName(game) + " " + name + (dark ? " dark" : " light"), name: name, game: game, keys: keys, dark: dark });
        }
        return rows;
    }

    function test_chipsRead(data) {
        Theme.changeDarkMode(data.dark);
        const set = { n: data.name, t: 3, l: data.keys.split(",").map(k => ({ k: k, h: { n: k, m: "", t: "" }, w: 3 })) };
        const view = openTable("/charts_table", { set: set, id: data.game, capture: true, caption: "每天开奖" });
        const fills = {};
        const faults = [];
        for (let column = 0; column < view.columnCount; ++column) {
            for (let row = 0; row < view.rowCount; ++row) {
                for (let position = 0; position < 12; ++position) {
                    const text = view.chipTextColor(column, row, position);
                    if (!text.valid)
                        continue;
                    const fill = view.cellColor(column, row, position);
                    fills[fill] = true;
                    const ratio = contrast(text, fill);
                    if (ratio < 4.5 && faults.length < 5)
                        faults.push(view.cellText(column, row, position) + " " + text + " on " + fill + ": " + ratio.toFixed(2));
                }
            }
        }
        verify(Object.keys(fills).length >= 2, "filled chips: " + Object.keys(fills).join(" "));
        compare(faults, []);
    }

    // The chosen mark chips of the drawer sit on the accent, pale in the dark theme.
    function test_drawerChipsRead_data() {
        return [{ tag: "light", dark: false }, { tag: "dark", dark: true }];
    }

    function test_drawerChipsRead(data) {
        Theme.changeDarkMode(data.dark);
        openTable("/charts_table", basicSet());
        page.model.changeShowTh(true);
        page.drawer.open();
        tryCompare(page.drawer, "opened", true);
        const chip = named(page.drawer.contentItem, "chipTh");
        tryCompare(chip, "checked", true);
        const label = chip.contentItem.children[2];
        const fill = chip.background.color;
        verify(contrast(label.color, fill) >= 4.5, label.color + " on " + fill + ": " + contrast(label.color, fill).toFixed(2));
        page.drawer.close();
        page.model.changeShowTh(false);
        idle();
    }

    function test_table3dRowsAndFooter() {
        const view = openTable("/charts_table", basicSet());
        compare(page.model.checkedFunc, "dw1,dw2,dw3");
        compare(view.variant, 0);
        compare(view.rowCount, 35);
        compare(view.cellText(0, 29, 0), "26-221");
        compare(view.hitTexts(29), ["2", "9", "6"]);
        compare(rowNamed(view, "预选号码"), 30);
        const count = rowNamed(view, "出现总数");
        compare(view.cellText(1, count, 0), "0");
        compare(view.cellText(1, count, 2), "7");
        compare(view.cellText(1, rowNamed(view, "平均遗漏"), 0), "15");
        compare(view.cellText(1, rowNamed(view, "最大遗漏"), 0), "30");
        compare(named(page, "tableBar").title, "基本走势 - 号码走势");
        // Keys scroll the body; the header stays.
        page.table.forceActiveFocus();
        keyClick(Qt.Key_PageDown);
        verify(page.table.flick.contentY > 0);
        keyClick(Qt.Key_Home);
        compare(page.table.flick.contentY, 0);
        keyClick(Qt.Key_Down);
        compare(page.table.flick.contentY, view.cellSize);
    }

    function test_drawerSwitchesAreStored() {
        const view = openTable("/charts_table", basicSet());
        // Digit 0 of the first row is no hit: nothing until "遗漏" is on.
        compare(view.cellText(1, 0, 0), "");
        page.model.changeShowTh(true);
        page.drawer.open();
        tryCompare(page.drawer, "opened", true);
        const chip = named(page.drawer.contentItem, "chipMiss");
        mouseClick(chip);
        tryCompare(page.model, "showMiss", true);
        verify(Number(view.cellText(1, 0, 0)) > 0, "a miss number shows");
        compare(page.drawer.opened, true, "a chip keeps the drawer open");
        idle();
        let box = storedBox();
        compare(box.showMiss, true);
        compare(box.showTh, true, "the other stored keys stay");
        page.model.changeShowTh(false);
        // The ball size is stored as a real number and raises the table version.
        const version = page.model.tableVersion;
        page.drawer.sizePicker.picked(30);
        compare(page.model.cellSize, 30);
        verify(page.model.tableVersion > version);
        compare(view.cellSize, 30);
        idle();
        TestHooks.readKey("tools_chart_set");
        idle();
        verify(TestHooks.keyText().indexOf('"cell_size":30.0') >= 0, TestHooks.keyText());
        // "自动大小" fits the table to the width.
        page.drawer.open();
        tryCompare(page.drawer, "opened", true);
        const before = page.model.tableVersion;
        mouseClick(named(page.drawer.contentItem, "autoSizeSwitch"));
        tryCompare(page.model, "autoBallSize", true);
        tryCompare(page.drawer, "opened", false);
        verify(page.model.tableVersion > before);
        compare(view.variant, 1);
        fuzzyCompare(view.contentWidth, page.table.width, 0.01);
        compare(page.model.dividerWidth, 0.3);
        // "旋转屏幕" turns the page and back.
        page.drawer.open();
        tryCompare(page.drawer, "opened", true);
        mouseClick(named(page.drawer.contentItem, "rotateSwitch"));
        tryCompare(page.model, "lockPortrait", true);
        const turner = named(page, "turner");
        compare(turner.rotation, -90);
        compare(turner.width, page.height);
        fuzzyCompare(view.contentWidth, page.height, 0.01);
        page.model.changeLockPortrait(false);
        compare(turner.rotation, 0);
        page.model.changeAutoBallSize(false);
        page.model.changeCellSize(27);
        page.model.changeShowMiss(false);
        idle();
    }

    function test_captureFitsWithoutStoring() {
        TestHooks.putKey("tools_chart_set", '{"cell_size_auto":false}');
        idle();
        const view = openTable("/charts_table", basicSet({ capture: true, caption: "每天开奖" }));
        compare(named(page, "tableBar").visible, false);
        compare(page.canGoBack, false);
        compare(named(page, "captureBar").visible, true);
        const banner = named(page, "captionBanner");
        compare(banner.visible, true);
        compare(banner.title, "每天开奖");
        compare(page.drawer.interactive, false);
        compare(page.model.autoBallSize, true);
        compare(view.variant, 1);
        fuzzyCompare(view.contentWidth, page.table.width, 0.01);
        idle();
        compare(storedBox().cell_size_auto, false);
    }

    function test_secondVersionScrolls() {
        const view = openTable("/charts_table_v2", basicSet());
        compare(view.variant, 2);
        tryCompare(named(page, "tableSpinner"), "visible", false);
        compare(view.rowCount, 35);
        compare(view.hitTexts(29), ["2", "9", "6"]);
        const bar = named(page, "tableBar");
        compare(bar.y, 0);
        page.table.forceActiveFocus();
        keyClick(Qt.Key_End);
        // The bar with the way back stays over the table; the header stays under it.
        compare(bar.y, 0);
        compare(page.table.mapToItem(page, 0, 0).y, bar.height);
        compare(view.y, 0);
        verify(view.contentY > 0);
        keyClick(Qt.Key_Home);
        compare(bar.y, 0);
        // The wheel scrolls rows, with Shift the columns.
        mouseWheel(page.table, 400, 400, 0, -120);
        verify(page.table.flick.contentY > 0);
        // In a narrow window the columns scroll under the frozen issue column.
        test.width = 800;
        tryVerify(() => page.table.flick.contentWidth > page.table.width);
        mouseWheel(page.table, 400, 400, 0, -120, Qt.NoButton, Qt.ShiftModifier);
        verify(page.table.flick.contentX > 0);
        compare(view.contentX, page.table.flick.contentX);
        // A hit scrolled under the issue column is not shown.
        compare(view.hitTexts(23)[0], "1");
        page.table.scrollTo(0, page.table.flick.contentHeight);
        verify(view.cellRect(1, 23, 1).width > 0);
        page.table.scrollTo(page.table.flick.contentWidth, page.table.flick.contentHeight);
        verify(view.contentX > 2 * (view.cellSize + view.dividerWidth));
        compare(view.cellRect(1, 23, 1).width, 0);
        test.width = 1440;
    }

    // The keys without a forced focus, on 快乐8 号码分布 over all 2,042 draws: the table has them
    // when it opens and again once the query sheet (where "3000" is typed) has closed, and
    // after a click in the body. End shows the last row whole at the bottom edge, Home the first
    // row; Page Down moves by the visible body less one row, Down by one row; the bar stays
    // over the pinned header throughout.
    function test_keysAfterAClick() {
        const args = {
            set: { n: "号码分布", t: 3, l: [{ k: "hmfb", h: { n: "hmfb", m: "", t: "" }, w: 3 }] },
            id: Games.IdKl8
        };
        const view = openTable("/charts_table_v2", args);
        tryCompare(named(page, "tableSpinner"), "visible", false);
        tryVerify(() => page.table.activeFocus, 5000, "the table has the keys when it opens");
        page.querySheet.open();
        tryCompare(page.querySheet, "opened", true);
        const content = named(page.querySheet.contentItem, "queryContent");
        tryVerify(() => content.ready, 10000, "the saved query has come");
        content.tabs.currentIndex = 0;
        const limit = named(content, "limitField");
        mouseClick(limit);
        keyClick(Qt.Key_A, Qt.ControlModifier);
        keyClick(Qt.Key_3);
        for (let i = 0; i < 3; ++i)
            keyClick(Qt.Key_0);
        keyClick(Qt.Key_Return);
        tryCompare(page.querySheet, "visible", false);
        tryCompare(view, "rowCount", 2042 + 5, 20000, "2,042 draws and five footers");
        tryCompare(named(page, "tableSpinner"), "visible", false);
        const flick = page.table.flick;
        const bar = named(page, "tableBar");
        const last = view.rowCount - 1;
        const lastAtTheBottom = () => {
            const bottom = view.headerHeight + view.rowTop(last) + view.cellSize - view.contentY;
            return bottom <= view.height && bottom > view.height - 4;
        };
        tryVerify(() => page.table.activeFocus, 5000, "the table has the keys after the sheet");
        keyClick(Qt.Key_End);
        verify(lastAtTheBottom(), "End after the sheet");
        // By a click in the body.
        keyClick(Qt.Key_Home);
        bar.forceActiveFocus();
        verify(!page.table.activeFocus);
        mouseClick(page.table, 300, 400);
        verify(page.table.activeFocus);
        keyClick(Qt.Key_End);
        verify(lastAtTheBottom(), "End after a click");
        compare(view.cellText(0, last, 0), "最大连出");
        compare(view.cellText(0, 2041, 0), "26-221");
        compare(view.cellText(0, 2042, 0).indexOf("-"), -1, "the footers follow the newest draw");
        compare(bar.y, 0, "the bar stays at the last row");
        mouseWheel(page.table, 300, 400, 0, 120);
        compare(bar.y, 0);
        keyClick(Qt.Key_Home);
        compare(view.contentY, 0);
        compare(flick.contentY, 0);
        compare(view.cellText(0, 0, 0), "20-001");
        keyClick(Qt.Key_Down);
        compare(flick.contentY, view.cellSize);
        keyClick(Qt.Key_Home);
        const body = view.height - view.headerHeight;
        keyClick(Qt.Key_PageDown);
        verify(Math.abs(flick.contentY - (body - view.cellSize)) < 1, flick.contentY);
    }

    // Popups over the table fill the window: the drawer as high, the query sheet as wide.
    function test_popupsFillTheWindow_data() {
        return [{ tag: "1440x900", width: 1440, height: 900 }, { tag: "800x600", width: 800, height: 600 }];
    }

    function test_popupsFillTheWindow(data) {
        const win = test.Window.window;
        win.width = data.width;
        win.height = data.height;
        test.width = data.width;
        test.height = data.height;
        tryCompare(test.Overlay.overlay, "height", data.height);
        openTable("/charts_table_v2", basicSet());
        page.drawer.open();
        tryCompare(page.drawer, "opened", true);
        compare(page.drawer.height, data.height);
        page.drawer.close();
        tryCompare(page.drawer, "visible", false);
        page.querySheet.open();
        tryCompare(page.querySheet, "opened", true);
        compare(page.querySheet.width, data.width);
        page.querySheet.close();
        tryCompare(page.querySheet, "visible", false);
        win.width = 1440;
        win.height = 900;
        test.width = 1440;
        test.height = 900;
    }

    // The line below every fifth row is a device pixel thicker than the others, at the window's
    // pixel ratio (the test also runs at ratio 2, app_quick_chart_table_ratio2).
    function test_fifthRowLine() {
        const view = openTable("/charts_table_v2", basicSet());
        tryCompare(named(page, "tableSpinner"), "visible", false);
        page.table.scrollTo(0, 0);
        Theme.changeDarkMode(true);  // white lines on dark cells
        laidOut(view);
        // The window, read at the view's place in it (the view lies under the page's bar).
        const root = view.Window.contentItem;
        const image = grabImage(root);
        const ratio = image.width / root.width;
        compare(ratio, Screen.devicePixelRatio);
        const at = view.mapToItem(root, 0, 0);
        const top = Math.round(at.y * ratio);
        const white = (x, y) => String(image.pixel(x, top + y)) === "#ffffff";
        const x = Math.round((at.x + view.frozenWidth / 2) * ratio);
        // The white run, in device pixels, right below a row's cells.
        const run = row => {
            let y = Math.ceil((view.headerHeight + view.rowTop(row) + view.cellSize) * ratio - 1);
            while (top + y < image.height && !white(x, y))
                ++y;
            let n = 0;
            while (top + y + n < image.height && white(x, y + n))
                ++n;
            return n;
        };
        if (TestHooks.screenshotDir !== "")
            image.save(TestHooks.screenshotDir + "/table_lines-ratio" + ratio + ".png");
        verify(run(3) >= 1, "row 4: " + run(3));
        verify(run(4) >= run(3) + 1, "row 5: " + run(4) + " against " + run(3));
        verify(run(9) >= run(5) + 1, "row 10: " + run(9) + " against " + run(5));
        compare(run(5), run(3));
        Theme.changeDarkMode(false);
    }

    function test_sumTable3d() {
        const settings = createTemporaryObject(renderComponent, test);
        settings.model.load();
        tryVerify(() => settings.model.loaded);
        settings.model.changeCellSize(27);
        idle();
        open("/lot_3d_hz_table");
        tryVerify(() => !page.model.busy && page.model.hasData, 10000);
        const view = page.table.view;
        compare(view.rowCount, 28);
        compare(view.cellText(0, 13, 0), "13");
        compare(view.cellText(1, 13, 0), "");
        compare([0, 1, 2, 3, 4].map(p => view.cellText(2, 13, p)).join(" "), "229 337 445 553 661");
        compare([0, 1, 2, 3, 4, 5, 6, 7, 8, 9].map(p => view.cellText(3, 13, p)).join(" "),
                "049 058 067 139 148 157 238 247 256 346");
        compare([4, 5, 6].map(c => view.cellText(c, 13, 0)).join(" "), "15 15 75");
        let straight = 0;
        for (let s = 0; s < 28; ++s)
            straight += Number(view.cellText(6, s, 0));
        compare(straight, 1000);
        fuzzyCompare(view.frozenWidth, 49.2, 1e-9);
        fuzzyCompare(view.contentWidth - view.frozenWidth, 934.8, 1e-9);
        compare(named(page, "hzBusy").visible, false);
    }

    // Column 1 is a line column of ten cells; rows 3 and 4 hold hits far enough from the
    // header and the issue column for their line to be drawn.
    readonly property string renderTable: JSON.stringify({
        h: [{ t: "期号" }, { t: "百位", s: ["0", "1", "2", "3", "4", "5", "6", "7", "8", "9"], l: true }],
        c: [
            [0, 1, 2, 3, 4, 5].map(r => [{ t: "00" + r, s: { "1": 1 } }]),
            [
                [{}, {}, { c: 1, s: { "9": 1, "8": 1 } }, {}, {}, {}, {}, { c: 1, s: { "15": 1 } }, {}, {}],
                [{ m: 7 }, {}, {}, {}, { c: 2 }, {}, {}, {}, {}, {}],
                [{}, {}, {}, {}, {}, {}, {}, {}, {}, {}],
                [{}, {}, {}, { c: 1 }, {}, {}, {}, {}, {}, {}],
                [{}, {}, {}, {}, {}, {}, { c: 1 }, {}, {}, {}],
                [{}, {}, {}, {}, {}, {}, {}, {}, {}, {}]
            ]
        ]
    })

    function near(a, b) {
        return Math.abs(a.r - b.r) < 0.06 && Math.abs(a.g - b.g) < 0.06 && Math.abs(a.b - b.b) < 0.06;
    }

    function test_paintedCells() {
        // Nothing of the pages above the table: no sheet, no dimmer, no notification.
        Router.go("/");
        tryCompare(app.stack, "depth", 1);
        app.snackBar.dismiss();
        tryVerify(() => inOverlay(i => i !== test.Overlay.overlay && i.width > 0 && i.height > 0) === null, 5000);
        const box = createTemporaryObject(renderComponent, test);
        box.model.load();
        tryVerify(() => box.model.loaded);
        box.model.changeShowMiss(false);
        box.model.changeCellSize(27);
        TestHooks.showTable(box.model, renderTable);
        const view = box.view;
        compare(view.rowCount, 6);
        box.model.changeShowTh(true);
        box.model.changeShowBh(true);
        waitForRendering(view);
        let image = grabImage(view);
        // A point inside a ball, clear of its text.
        const inBall = (c, r, p) => {
            const rect = view.cellRect(c, r, p);
            verify(rect.width > 0, "cell " + r + "/" + p + " is shown");
            return image.pixel(Math.round(rect.x + rect.width * 0.2), Math.round(rect.y + rect.height / 2));
        };
        verify(near(inBall(1, 0, 2), Qt.color("#4caf50")), "jump and neighbour with both switches: green");
        verify(near(inBall(1, 0, 7), Qt.color("#448aff")), "blue accent");
        // The count badge at the top right of the ball.
        const hit = view.cellRect(1, 1, 4);
        const b = Math.max(hit.width / 2.4, 6);
        verify(near(image.pixel(Math.round(hit.right - b * 0.6), Math.round(hit.top + b * 0.3)),
                    Qt.color("#9c27b0")), "purple badge");
        // The miss of an empty cell only while "遗漏" is on.
        const slotRow = (x0, y) => {
            const out = [];
            for (let x = x0 + 3; x < x0 + view.cellSize - 3; ++x)
                out.push(String(image.pixel(x, y)));
            return out;
        };
        const first = view.cellRect(1, 1, 4);
        const missX = Math.round(first.x - 4 * (view.cellSize + view.dividerWidth) + 1);
        const missY = Math.round(first.y + first.height / 2);
        compare(view.cellText(1, 1, 0), "");
        compare(new Set(slotRow(missX, missY)).size, 1, "no miss digit is drawn");
        box.model.changeShowMiss(true);
        compare(view.cellText(1, 1, 0), "7");
        waitForRendering(view);
        image = grabImage(view);
        verify(new Set(slotRow(missX, missY)).size > 1, "the miss digit is drawn");
        // The hits of rows 3 and 4 are joined: the line passes the middle between them.
        tryVerify(() => view.segmentCount > 0);
        const a = view.cellRect(1, 3, 3);
        const c = view.cellRect(1, 4, 6);
        const mid = image.pixel(Math.round((a.x + a.width / 2 + c.x + c.width / 2) / 2),
                                Math.round((a.y + a.height / 2 + c.y + c.height / 2) / 2));
        const ground = image.pixel(Math.round((a.x + a.width / 2 + c.x + c.width / 2) / 2) + 8,
                                   Math.round((a.y + a.height / 2 + c.y + c.height / 2) / 2) - 8);
        verify(String(mid) !== String(ground), "a line crosses the middle");

        // The fitted cells join a hit to the cells its target ids name, in a column without the
        // line flag; a target that names no shown cell draws nothing.
        box.height = 900;
        view.variant = 1;
        view.available = box.width;
        const links = (target) => JSON.stringify({
            h: [{ t: "期号" }, { t: "a", s: ["0", "1", "2", "3", "4", "5", "6", "7", "8", "9"] }],
            c: [
                [0, 1, 2, 3, 4].map(r => [{ t: "00" + r, s: { "1": 1 } }]),
                [0, 1, 2, 3, 4].map(r => [0, 1, 2, 3, 4, 5, 6, 7, 8, 9].map(p =>
                    r === 2 && p === 3 ? { c: 1, t: "3", id: "a", tid: [target] }
                  : r === 4 && p === 6 ? { t: "6", id: "b", s: { "16": 1 } } : {}))
            ]
        });
        TestHooks.showTable(box.model, links("b"));
        waitForRendering(view);
        tryVerify(() => view.segmentCount === 1);
        verify(view.cellRect(1, 4, 6).width > 0, "the ring of the previous draw is shown");
        TestHooks.showTable(box.model, links("c"));
        waitForRendering(view);
        tryVerify(() => view.segmentCount === 0);
    }
}
