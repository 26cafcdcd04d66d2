import QtQuick
import QtQuick.Controls
import QtTest
import Kelto.App
import Kelto.Testing

// The start page's chart drawer on the real server: the sections of a game's chart menu and
// their buttons, the open state of a section per game across a new start, a button opening its
// chart with the set and the game, the banners; screenshots of 双色球's menu in both themes.
TestKit {
    id: test

    name: "ChartMenu"
    width: 1440
    height: 900

    Component {
        id: appComponent
        AppRoot {}
    }

    Component {
        id: bannerComponent
        Column {
            property alias bar: bar
            property alias footer: footer
            ChartBannerAppBar {
                id: bar
                game: Games.IdP5
                title: "邻孤传"
                width: parent.width
            }
            ChartBanner {
                id: footer
                game: Games.IdP5
                title: "每天开奖"
                width: parent.width
            }
        }
    }

    property Item app: null
    readonly property Item home: app ? app.stack.get(0) : null
    readonly property Item discover: home ? home.discover : null

    function restart(width, height) {
        if (app) {
            dispose(app, "the app before");
            app = null;
        }
        TestHooks.reloadSettings();
        idle();
        app = appComponent.createObject(test, { width: width ?? test.width, height: height ?? test.height });
        tryCompare(app.stack, "busy", false);
        tryVerify(() => home !== null && home._laidOut);
    }

    // Opens the chart drawer of `game` and waits for its menu.
    function openMenu(game) {
        Theme.ChangeChartID(game);
        tryCompare(discover, "chartID", game);
        discover.chartDrawer.open();
        tryCompare(discover.chartDrawer, "opened", true);
        const menu = named(discover.chartDrawer.contentItem, "chartMenu");
        tryVerify(() => menu.menu.loaded && !menu.menu.busy, 10000);
        return menu;
    }

    function init() {
        TestHooks.resetSettings();
        idle();
        restart();
    }

    function cleanup() {
        if (app) {
            app.destroy();
            app = null;
        }
        Theme.changeDarkMode(false);
        const win = test.Window.window;
        if (win) {
            win.width = test.width;
            win.height = test.height;
        }
    }

    function test_sectionsFollowTheMenu() {
        const menu = openMenu(Games.Id3d);
        const sections = menu.menu.sections;
        verify(sections.length > 0);
        const cards = all(menu, "chartSection0").concat(all(menu, "chartSection1"), all(menu, "chartSection2"),
                                                          all(menu, "chartSection3"), all(menu, "chartSection4"));
        compare(cards.length, sections.length);
        let last = -1;
        for (const s of sections) {
            verify(s.index > last, "sections in order");
            last = s.index;
            verify(s.sets.length > 0);
            for (const set of s.sets)
                verify([0, 1, 3, 4, 6].indexOf(set.arguments.set.t) >= 0, set.name);
        }
        // An open section shows one button per set, in reply order.
        const card = all(menu, "chartSection" + sections[0].index)[0];
        mouseClick(laidOut(named(card, "expansionHeader")));
        tryVerify(() => all(card, "chartSetButton").length === sections[0].sets.length);
        const buttons = all(card, "chartSetButton");
        for (let i = 0; i < buttons.length; ++i)
            compare(buttons[i].text, sections[0].sets[i].name);
        compare(named(discover.chartDrawer.contentItem, "chartDrawerTitle").title, "福彩3D - 走势图");
    }

    function test_openSectionIsKeptPerGame() {
        let menu = openMenu(Games.Id3d);
        const tile = named(named(menu, "chartSection2"), "chartSectionTile");
        compare(tile.title, "号码走势");
        verify(!tile.expanded);
        mouseClick(laidOut(named(tile, "expansionHeader")));
        tryCompare(tile, "expanded", true);
        verify(Settings.expanded("help_1_2"));
        named(discover.chartDrawer.contentItem, "chartDrawerClose").clicked();
        tryCompare(discover.chartDrawer, "visible", false);

        restart();
        menu = openMenu(Games.Id3d);
        verify(named(named(menu, "chartSection2"), "chartSectionTile").expanded);
        discover.chartDrawer.close();
        tryCompare(discover.chartDrawer, "visible", false);

        menu = openMenu(Games.IdP3);
        verify(!named(named(menu, "chartSection2"), "chartSectionTile").expanded);
        verify(!Settings.expanded("help_4_2"));
    }

    // A set button opens its chart on top of the menu, with the keys; 快乐8's 号码分布 is the
    // table of the most columns.
    function test_buttonOpensItsChart_data() {
        return [{ tag: "福彩3D", game: Games.Id3d, set: "" },
                { tag: "快乐8 号码分布", game: Games.IdKl8, set: "号码分布" }];
    }

    function test_buttonOpensItsChart(data) {
        const menu = openMenu(data.game);
        const section = data.set === "" ? 2
            : menu.menu.sections.find(s => s.sets.some(set => set.name === data.set)).index;
        const card = named(menu, "chartSection" + section);
        mouseClick(laidOut(named(card, "expansionHeader")));
        tryVerify(() => all(card, "chartSetButton").length > 0);
        const button = data.set === "" ? all(card, "chartSetButton")[0]
            : all(card, "chartSetButton").find(b => b.text === data.set);
        // The section has finished opening: the button stays put between two looks.
        let last = NaN;
        tryVerify(() => {
            const y = button.mapToItem(null, 0, 0).y;
            const still = y === last;
            last = y;
            return still;
        }, 5000);
        laidOut(button);
        const name = button.text;
        mouseClick(button);
        tryCompare(app.stack, "depth", 2, 10000, "the click opens the chart");
        tryCompare(app.stack, "busy", false);
        const page = app.stack.currentItem;
        compare(page.routePath, "/charts_table_v2");
        compare(page.argument.id, data.game);
        compare(page.argument.set.n, name);
        compare(page.argument.set.t, 3);
        verify(page.argument.set.l.length > 0);
        // The chart is on top: no drawer over it, and the keys are the chart's.
        const drawer = discover.chartDrawer;
        tryCompare(drawer, "visible", false);
        verify(!inOverlay(i => i.objectName === "chartMenu"));
        tryVerify(() => page.table.activeFocus, 5000, "the table has the keys");
        // And they scroll it: End shows the last row whole at the bottom edge, Home the first.
        const view = page.table.view;
        tryVerify(() => page.model.hasData && view.rowCount > 0, 15000, "the table arrives");
        tryVerify(() => page.table.width > 0 && view.available === page.table.width, 5000,
                  "the table is laid out");
        keyClick(Qt.Key_End);
        const bottom = view.headerHeight + view.rowTop(view.rowCount - 1) + view.cellSize - view.contentY;
        verify(bottom <= view.height && bottom > view.height - 4, "last row at the bottom edge: " + bottom);
        keyClick(Qt.Key_Home);
        compare(view.contentY, 0);
        const flick = page.table.flick;
        keyClick(Qt.Key_Down);
        compare(flick.contentY, view.cellSize);
        keyClick(Qt.Key_Home);
        keyClick(Qt.Key_PageDown);
        const body = view.height - view.headerHeight;
        const paged = Math.min(body - view.cellSize, flick.contentHeight - flick.height);
        verify(paged > view.cellSize, "a table longer than a page");
        verify(Math.abs(flick.contentY - paged) < 1, flick.contentY + " for " + paged);
        keyClick(Qt.Key_Home);
        // Back: the menu as it was left, its section open.
        keyClick(Qt.Key_Escape);
        tryCompare(app.stack, "depth", 1);
        tryCompare(drawer, "opened", true);
        verify(named(named(drawer.contentItem, "chartSection" + section), "chartSectionTile").expanded);
    }

    // The drawer is as high as the window and min(400, 0.9 × width) wide, at any size.
    function test_drawerFillsTheWindow_data() {
        return [{ tag: "1440x900", width: 1440, height: 900 }, { tag: "800x600", width: 800, height: 600 }];
    }

    function test_drawerFillsTheWindow(data) {
        const win = test.Window.window;
        win.width = data.width;
        win.height = data.height;
        restart(data.width, data.height);
        tryCompare(test.Overlay.overlay, "height", data.height);
        for (const dark of [false, true]) {
            Theme.changeDarkMode(dark);
            openMenu(Games.IdSsq);
            const drawer = discover.chartDrawer;
            compare(drawer.height, data.height);
            compare(drawer.width, Math.min(400, 0.9 * data.width));
            drawer.close();
            tryCompare(drawer, "visible", false);
        }
    }

    function test_keyboardOpensAButton() {
        const menu = openMenu(Games.Id3d);
        const card = named(menu, "chartSection0");
        const header = named(card, "expansionHeader");
        header.forceActiveFocus();
        keyClick(Qt.Key_Return);
        tryVerify(() => all(card, "chartSetButton").length > 0);
        const button = all(card, "chartSetButton")[0];
        button.forceActiveFocus();
        keyClick(Qt.Key_Space);
        tryCompare(app.stack, "depth", 2);
        compare(app.stack.currentItem.routePath, "/charts");
    }

    function test_banners_data() {
        return [{ tag: "799", width: 799, brand: false }, { tag: "800", width: 800, brand: true }];
    }

    function test_banners(data) {
        const banners = createTemporaryObject(bannerComponent, test, { width: data.width });
        compare(named(banners.bar, "bannerTitle").text, "排列5 • 邻孤传");
        compare(named(banners.footer, "bannerText").text, "排列5 • 每天开奖");
        compare(banners.bar.height, 56);
        compare(banners.footer.height, 36);
        compare(named(banners.bar, "brandGroup").visible, data.brand);
        compare(banners.bar.brandName, "Orvelle");
    }

    function test_screenshots_data() {
        const rows = [];
        for (const dark of [false, true]) {
            for (const size of [[1440, 900], [800, 600]])
                rows.push({ tag: "chart-menu-ssq-" + size[0] + "x" + size[1] + "-" + (dark ? "dark" : "light"),
                            width: size[0], height: size[1], dark: dark });
        }
        return rows;
    }

    function test_screenshots(data) {
        if (TestHooks.screenshotDir === "")
            skip("no screenshot folder");
        // The drawer lies at the window's edge: the window takes the size of the picture.
        const win = test.Window.window;
        win.width = data.width;
        win.height = data.height;
        Theme.ChangeChartID(Games.IdSsq);
        Theme.changeDarkMode(data.dark);
        restart(data.width, data.height);
        const menu = openMenu(Games.IdSsq);
        const sections = [];
        for (const index of [0, 2]) {
            const card = findChild(menu, "chartSection" + index);
            if (card) {
                mouseClick(laidOut(named(card, "expansionHeader")));
                sections.push(named(card, "chartSectionTile"));
            }
        }
        for (const section of sections)
            tryVerify(() => section._factor === (section.expanded ? 1 : 0), 5000, "the section has folded");
        laidOut(menu);
        shot(data.tag, app);
        const scroll = named(discover.chartDrawer.contentItem, "chartMenuScroll");
        scroll.contentY = Math.max(0, scroll.contentHeight - scroll.height);
        shot(data.tag + "-end", app);
        verify(all(menu, "chartSetButton").length > 0);
    }
}
