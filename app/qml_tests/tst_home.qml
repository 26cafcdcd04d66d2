import QtQuick
import QtQuick.Controls
import QtTest
import Kelto.App
import Kelto.Testing

// The start page on the real server, with documents laid in game 0's document cache and the
// timers sped up 100 times: the notice bar and its seed, the banner's dots, autoplay and
// fallback, the update page, the forced-upgrade dialog, the disclaimer, the game drawer and the
// stored game across a new start, switched-off games, the device frame, the tools menu and
// its folding, the select key; screenshots of 双色球 and 快乐8, wide and at 606, in both themes.
TestKit {
    id: test

    name: "Home"
    width: 1080
    height: 1150

    Component {
        id: appComponent
        AppRoot {}
    }

    Component {
        id: toolsComponent
        ToolsWidget {}
    }

    property Item app: null
    readonly property Item home: app ? app.stack.get(0) : null
    readonly property Item discover: home ? home.discover : null

    readonly property var validNotices: ["公告一：本周数据维护", "公告二：新增走势图表", "公告三：欢迎使用"]

    function iso(days) {
        return new Date(Date.now() + days * 86400000).toISOString();
    }

    // A picture that the server serves itself (a 16 × 9 PNG), so that the banner shows it.
    readonly property string bannerPng: "89504e470d0a1a0a0000000d4948445200000010000000090802000000b4483b65000000144944415478da63b00fdc4a126218d530283400003eb4b6d12a8b5c350000000049454e44ae426082"

    function bannerPicture() {
        return Startup.server + "/apk/banner.png?a=1&b=2";
    }

    function layDocuments(picture) {
        verify(TestHooks.writeHex(TestHooks.serverFilesDir() + "/apk/banner.png", bannerPng) !== "");
        TestHooks.putDocument("notice.s", JSON.stringify([
            { u: "https://example.com/n1", c: test.validNotices[0], t: "通知" },
            { u: "", c: test.validNotices[1], t: "", s: iso(-1), e: iso(1) },
            { u: "https://example.com/n3", c: test.validNotices[2], t: "提示", s: iso(-1) },
            { u: "", c: "过期公告", t: "", s: iso(-30), e: iso(-1) },
            { u: "", c: "旧版本公告", t: "", v: { n: "1.0.0", x: "1.1.0" } }
        ]));
        TestHooks.putDocument("news.s", JSON.stringify([
            { u: "https://example.com/news1", t: "新版走势图上线，欢迎体验", i: "" },
            { u: "", t: "图片新闻", i: picture ?? bannerPicture() }
        ]));
        TestHooks.putDocument("version.s", "");
        TestHooks.putDocument("version.beta", "");
    }

    // A new start of the window: both models read again from the server, a new page stack.
    function restart(width) {
        if (app) {
            dispose(app, "the app before");
            app = null;
        }
        TestHooks.reloadSettings();
        idle();
        app = appComponent.createObject(test, { width: width ?? test.width, height: test.height });
        tryCompare(app.stack, "busy", false);
        tryVerify(() => home !== null && home._laidOut);
    }

    function init() {
        AppClock.speed = 100;
        layDocuments();
        TestHooks.resetSettings();
        idle();
        TestHooks.resetOpenedUrls();
        restart();
    }

    function cleanup() {
        if (app) {
            app.destroy();
            app = null;
        }
        const window = test.Window.window;
        window.width = test.width;
        window.height = test.height;
        TestHooks.putKey("disclaimer", "true");
        idle();
    }

    function cleanupTestCase() {
        AppClock.speed = 1;
        for (const key of ["notice.s", "news.s", "version.s", "version.beta", "help.s"])
            TestHooks.putDocument(key, "");
        TestHooks.resetSettings();
        idle();
    }

    // The open dialog of the start page whose objectName is `name`, or null.
    function popup(name) {
        const dialog = findChild(home, name);
        return dialog && dialog.visible ? dialog : null;
    }

    function test_noticeBarShowsOneValidNotice() {
        // At normal speed the bar's own reload is minutes away, so every notice drawn below comes
        // from the test's updates and a seed gives the same draws however slow the machine is.
        AppClock.speed = 1;
        restart();
        const bar = named(discover, "noticeBar");
        tryVerify(() => bar.model.shown, 5000);
        verify(validNotices.indexOf(bar.model.text) >= 0, bar.model.text);
        const seen = {};
        const changed = createTemporaryObject(signalSpy, test, { target: bar.model, signalName: "noticeChanged" });
        // Seeded, so that every run draws the same: unseeded, twenty draws of three notices miss
        // one about once in a thousand runs.
        bar.model.seed = 1;
        for (let i = 0; i < 20; ++i) {
            bar.model.update();
            changed.wait(5000);
            verify(validNotices.indexOf(bar.model.text) >= 0, bar.model.text);
            seen[bar.model.text] = true;
        }
        compare(Object.keys(seen).length, 3, "every valid notice comes up");
        // A fixed seed draws a known one: the third notice, with its title and link.
        bar.model.seed = 7;
        bar.model.update();
        changed.wait(5000);
        compare(bar.model.text, validNotices[2]);
        verify(named(bar, "noticeTitle").visible);
        compare(named(bar, "noticeTitle").text, "提示");
        mouseClick(named(bar, "noticeRow"));
        compare(TestHooks.openedUrls, ["https://example.com/n3"]);
        // The same seed draws the same notices again.
        const drawn = [];
        for (const seed of [7, 7]) {
            bar.model.seed = seed;
            let texts = "";
            for (let i = 0; i < 5; ++i) {
                bar.model.update();
                changed.wait(5000);
                texts += bar.model.text + "|";
            }
            drawn.push(texts);
        }
        compare(drawn[0], drawn[1]);
    }

    Component {
        id: signalSpy
        SignalSpy {}
    }

    function test_bannerTurnsWithTwoDots() {
        // At normal speed the autoplay waits 30 s, so the banner still shows its first page
        // however slowly the checks before the autoplay's come.
        AppClock.speed = 1;
        restart();
        const banner = named(discover, "banner");
        tryCompare(banner, "count", 2, 15000);
        const dots = named(banner, "bannerDots");
        verify(dots.visible);
        compare(dots.count, 2);
        compare(banner.height, 360 + 12, "360 high on a wide window");
        // The picture goes through the picture route as one escaped value and shows, without
        // its title.
        const view = banner.view;
        const second = named(view, "bannerPage1");
        compare(banner.model.items[1].source, Startup.server + "/v1/pic?url=" + encodeURIComponent(bannerPicture()));
        verify(banner.model.items[1].source.endsWith("%2Fapk%2Fbanner.png%3Fa%3D1%26b%3D2"));
        tryCompare(named(second, "bannerPicture"), "status", Image.Ready, 5000);
        verify(!named(second, "bannerTitle").visible);
        compare(named(named(view, "bannerPage0"), "bannerTitle").text, "新版走势图上线，欢迎体验");
        // Autoplay: every 30 s (300 ms from here), not while the mouse is over the banner.
        compare(view.currentIndex, 0);
        AppClock.speed = 100;
        tryCompare(view, "currentIndex", 1, 5000);
        tryCompare(dots, "currentIndex", 1);
        mouseMove(banner, banner.width / 2, banner.height / 2);
        const held = view.currentIndex;
        // A window of three autoplay periods, in which a running autoplay would turn the page.
        wait(3 * banner.autoplay.interval);
        compare(view.currentIndex, held, "paused under the mouse");
        mouseMove(test, 5, test.height - 5);
        tryVerify(() => view.currentIndex !== held, 5000);
        // ← and → turn it when it has the focus; a tap on the first page opens its link.
        banner.forceActiveFocus();
        const before = view.currentIndex;
        keyClick(Qt.Key_Right);
        tryVerify(() => view.currentIndex === (before + 1) % 2);
        verify(banner.model.open(0));
        compare(TestHooks.openedUrls, ["https://example.com/news1"]);
        verify(!banner.model.open(1), "no link: nothing opens");
    }

    function test_bannerPictureThatCannotBeFetched() {
        // The server answers with no picture, which Qt reports.
        ignoreWarning(new RegExp("BannerSlider\\.qml:\\d+:\\d+: QML QQuickImage: "));
        layDocuments("http://127.0.0.1:1/banner.png");
        restart();
        const banner = named(discover, "banner");
        tryCompare(banner, "count", 2, 15000);
        const second = named(banner.view, "bannerPage1");
        tryCompare(named(second, "bannerPicture"), "status", Image.Error, 5000);
        verify(named(second, "bannerTitle").visible, "the bulb and the title instead");
        compare(named(second, "bannerTitle").text, "💡 图片新闻");
    }

    function test_bannerWithOneItem() {
        TestHooks.putDocument("news.s", JSON.stringify([{ u: "", t: "只有一条", i: "" }]));
        restart(606);
        const banner = named(discover, "banner");
        tryCompare(banner, "count", 1, 15000);
        verify(!named(banner, "bannerDots").visible);
        verify(!banner.autoplay.running);
        compare(banner.height, 360 + 12, "606 is wider than 600");
        restart(560);
        const narrow = named(discover, "banner");
        tryCompare(narrow, "count", 1, 5000);
        fuzzyCompare(narrow.height - 12, (narrow.width - 12) / 1.618, 1);
    }

    function test_minimumVersion_data() {
        return [
            { tag: "1.2.0 in force", doc: { v: "1.2.0", t: "2023-03-16T00:00:00Z", a: true }, shown: true },
            { tag: "not in force", doc: { v: "1.2.0", t: "2023-03-16T00:00:00Z", a: false }, shown: false },
            { tag: "a alone", doc: { a: false }, shown: false },
            { tag: "equal is supported", doc: { v: "1.1.6", t: "2023-03-16T00:00:00Z", a: true }, shown: false }
        ];
    }

    function test_minimumVersion(data) {
        TestHooks.putDocument("version.s", JSON.stringify(data.doc));
        TestHooks.resetRequests();
        restart();
        if (!data.shown) {
            // The check runs 6 s (60 ms) after the first frame; then a window for its reply.
            tryVerify(() => TestHooks.requests("/v1/cfg/version") === 1, 5000, "the check has asked");
            wait(300);
            compare(popup("preventDialog"), null);
            return;
        }
        tryVerify(() => popup("preventDialog") !== null, 5000);
        const dialog = popup("preventDialog");
        tryCompare(dialog, "opened", true);
        compare(named(dialog.contentItem, "preventText").text, "此版本已经不维护，请升级到最新版本！");
        // A closing dialog is no longer `opened` from the moment it starts to close.
        keyClick(Qt.Key_Escape);
        mouseClick(app, 5, 5);
        verify(dialog.opened, "Esc and a click outside leave it open");
        mouseClick(named(dialog.footer, "downloadButton"));
        verify(dialog.opened, "下载 leaves it open");
        shot("home-prevent", app);
        compare(app.stack.depth, 1);
    }

    function test_updatePage_data() {
        return [
            { tag: "forced", force: true, log: "/v1/cfg/help", text: "新增走势图表" },
            { tag: "offered", force: false, log: "/v1/cfg/help", text: "新增走势图表" },
            { tag: "changelog missing", force: false, log: "unreachable", text: "" }
        ];
    }

    function test_updatePage(data) {
        TestHooks.putDocument("help.s", "# 1.2.0\n\n- 新增走势图表\n- 修正若干问题");
        const log = data.log === "unreachable" ? "http://127.0.0.1:1/log.md" : Startup.server + data.log;
        TestHooks.putDocument("version.beta", JSON.stringify({
            v: "1.2.0", c: log, u: "https://example.com/download", f: data.force, t: "2023-03-17T00:00:00Z"
        }));
        restart();
        tryCompare(app.stack, "depth", 2, 5000);
        tryCompare(app.stack, "busy", false);
        const page = app.stack.currentItem;
        compare(page.title, "🎉软件更新🎉");
        // The page asks for the changelog once laid out, a turn of the event loop after it has
        // come; not busy before that is not an answer.
        tryVerify(() => page._laidOut);
        tryVerify(() => !page.model.busy, 5000);
        shot("home-update-" + data.tag.replace(" ", "-"), app);
        if (data.text !== "") {
            verify(named(page, "changelog").visible);
            verify(page.model.markdown.indexOf(data.text) >= 0);
        } else {
            verify(named(page, "changelogMissing").visible);
            compare(named(page, "changelogMissing").text, "暂无");
        }
        mouseClick(named(page, "installButton"));
        compare(TestHooks.openedUrls, ["https://example.com/download"]);
        compare(app.stack.depth, 2, "the page stays after 下载安装");
        const arrow = findChild(page.header, "backButton");
        compare(arrow.visible, !data.force);
        keyClick(Qt.Key_Escape);
        Router.pop();
        if (data.force) {
            // Both are handled at once: a page that leaves is off the stack from then on.
            compare(app.stack.depth, 2, "a forced update keeps its page");
        } else {
            tryCompare(app.stack, "depth", 1);
        }
    }

    function test_storedGameAcrossStarts() {
        Theme.ChangeChartID(Games.IdSsq);
        restart();
        compare(named(discover, "discoverTitle").text, "双色球");
        const tile = named(discover, "lastCodeTile");
        tryCompare(tile.model, "issue", 2026096, 5000);
        // Up and Down move in the drawer, Enter chooses.
        mouseClick(named(discover, "gameMenuButton"));
        tryCompare(discover.gameDrawer, "opened", true);
        compare(named(discover.gameDrawer.contentItem, "gameList").currentIndex, 1);
        shot("home-game-drawer", app);
        keyClick(Qt.Key_Down);
        keyClick(Qt.Key_Down);
        keyClick(Qt.Key_Up);
        keyClick(Qt.Key_Return);
        tryCompare(discover.gameDrawer, "visible", false);
        compare(Theme.chartID, Games.IdKl8);
        compare(named(discover, "discoverTitle").text, "快乐8");
        // A new start reads the stored game from the server.
        restart();
        compare(Theme.chartID, Games.IdKl8);
        compare(named(discover, "discoverTitle").text, "快乐8");
        const kl8 = named(discover, "lastCodeTile");
        tryVerify(() => kl8.model.loaded, 5000);
        compare(balls(named(kl8, "codeView")).length, 20);
        // A click on an entry chooses too.
        mouseClick(named(discover, "gameMenuButton"));
        tryCompare(discover.gameDrawer, "opened", true);
        mouseClick(named(discover.gameDrawer.contentItem, "game_3"));
        tryCompare(discover.gameDrawer, "visible", false);
        compare(Theme.chartID, Games.IdDlt);
    }

    function test_switchedOffGames() {
        Theme.ChangeChartID(Games.IdSsq);
        Settings.changeChecked(Games.IdSsq, false);
        compare(named(discover, "discoverTitle").text, "大乐透", "the first active game shows");
        compare(Theme.chartID, Games.IdSsq, "the stored game stays");
        for (const g of Settings.selectable)
            Settings.changeChecked(g, false);
        compare(Settings.active.length, 0);
        verify(named(discover, "noGameTip").visible);
        verify(!discover.scroll.visible, "no app bar, no page");
        verify(!discover.gameDrawer.interactive);
        shot("home-no-game", app);
    }

    function test_pagesWithoutLatestDraw_data() {
        return [
            { tag: "竞彩足球", game: Games.IdJcZq, tile: false, chart: "" },
            { tag: "北京单场", game: Games.IdDc, tile: false, chart: "" },
            { tag: "足彩9场", game: Games.IdRx9, tile: true, chart: "胜负、任九 - 走势图" },
            { tag: "足彩14场", game: Games.IdZc14, tile: true, chart: "胜负、任九 - 走势图" },
            { tag: "福彩3D", game: Games.Id3d, tile: true, chart: "福彩3D - 走势图" }
        ];
    }

    // Switches the game and waits until the tools menu has placed the new game's tiles: it makes
    // them at once and places them at the next layout pass.
    function switchGame(game) {
        Theme.ChangeChartID(game);
        compare(discover.chartID, game);
        const stack = [named(discover, "toolsMenu")];
        while (stack.length > 0) {
            const item = stack.pop();
            if (!item.visible)
                continue;
            if (item.objectName.startsWith("tool"))
                laidOut(item);
            for (let i = 0; i < item.children.length; ++i)
                stack.push(item.children[i]);
        }
    }

    function test_pagesWithoutLatestDraw(data) {
        switchGame(data.game);
        compare(named(discover, "discoverTitle").text, data.tag);
        compare(named(discover, "lastCodeTile").visible, data.tile);
        const chart = findChild(discover, "tool_走势图表");
        compare(chart !== null, data.chart !== "");
        if (chart) {
            mouseClick(chart);
            tryCompare(discover.chartDrawer, "opened", true);
            compare(named(discover.chartDrawer.contentItem, "chartDrawerTitle").title, data.chart);
            discover.chartDrawer.close();
            tryCompare(discover.chartDrawer, "visible", false);
        }
    }

    // ssq → 足彩14场 → dlt, after steps back or not: each game shows its own newest draw, a
    // game without draws its empty state.
    function test_latestDrawAcrossGameSwitch_data() {
        return [
            { tag: "no steps", back: 0 },
            { tag: "two steps back", back: 2 }
        ];
    }

    function test_latestDrawAcrossGameSwitch(data) {
        switchGame(Games.IdSsq);
        let tile = named(discover, "lastCodeTile");
        tryCompare(tile.model, "issue", 2026096, 5000);
        for (let i = 0; i < data.back; ++i) {
            const before = tile.model.issue;
            mouseClick(named(tile, "earlierButton"));
            tryVerify(() => tile.model.issue < before, 5000);
        }
        switchGame(Games.IdZc14);
        tile = named(discover, "lastCodeTile");
        tryVerify(() => !tile.model.busy, 5000);
        verify(!tile.model.loaded, "no draw of another game");
        verify(named(tile, "noDraw").visible);
        verify(!named(tile, "codeView").visible);
        compare(named(tile, "noDraw").text, "暂无开奖数据");
        switchGame(Games.IdDlt);
        tile = named(discover, "lastCodeTile");
        tryCompare(tile.model, "issue", 2026095, 5000);
        compare(tile.model.offset, 0);
        verify(!named(tile, "noDraw").visible);
        switchGame(Games.IdSsq);
        tile = named(discover, "lastCodeTile");
        tryCompare(tile.model, "issue", 2026096, 5000);
        compare(tile.model.offset, 0);
    }

    function test_deviceFrame() {
        const window = app.Window.window;
        const h = window.height;
        const w = window.width;
        const button = named(discover, "deviceFrameButton");
        compare(button.tip, "手机模式");
        mouseClick(button);
        compare(Settings.deviceFrame, 1);
        tryCompare(window, "width", Math.round(0.47 * h));
        compare(window.height, h);
        // The button may now lie outside the narrowed window.
        button.clicked();
        compare(Settings.deviceFrame, 2);
        tryCompare(window, "width", Math.round(0.6 * h));
        button.clicked();
        compare(Settings.deviceFrame, 0);
        tryCompare(window, "width", w, 5000, "mode 0 brings back the size before the frame");
        compare(window.height, h);
    }

    // A start with the frame stored on opens at the frame's size; off again, the size before it.
    function test_deviceFrameAtStart() {
        const window = app.Window.window;
        const h = window.height;
        const w = window.width;
        Settings.changeDeviceFrame();
        compare(Settings.deviceFrame, 1);
        idle();
        restart();
        tryCompare(window, "width", Math.round(0.47 * h));
        compare(window.height, h);
        const button = named(discover, "deviceFrameButton");
        button.clicked();
        button.clicked();
        compare(Settings.deviceFrame, 0);
        tryCompare(window, "width", w, 5000, "off: the size before the frame");
        compare(window.height, h);
    }

    function test_disclaimer() {
        TestHooks.putKey("disclaimer", "false");
        idle();
        // At the clock's own speed it opens with the first page, not some time later over it.
        AppClock.speed = 1;
        restart();
        tryVerify(() => popup("disclaimerDialog") !== null, 5000);
        mouseClick(named(popup("disclaimerDialog").footer, "dialogButton"));
        tryVerify(() => popup("disclaimerDialog") === null);
        TestHooks.putKey("disclaimer", "false");
        idle();
        AppClock.speed = 100;
        restart();
        tryVerify(() => popup("disclaimerDialog") !== null, 5000);
        const dialog = popup("disclaimerDialog");
        tryCompare(dialog, "opened", true);
        mouseClick(named(dialog.footer, "dialogButton"));
        tryVerify(() => popup("disclaimerDialog") === null);
        // Confirmed: it stays away at the next start. The start asks for the flag after its
        // first frame; a read of the same key after it is answered after it.
        TestHooks.resetRequests();
        restart();
        tryVerify(() => TestHooks.targets("/v1/box").some(t => t.indexOf("disclaimer") >= 0), 5000,
                  "the start has asked for the flag");
        TestHooks.readKey("disclaimer");
        idle();
        compare(TestHooks.keyText(), "true");
        compare(popup("disclaimerDialog"), null);
    }

    function test_selectKeyAndEnterPressTheFocusedControl_data() {
        return [
            { tag: "Select", key: Qt.Key_Select, button: "codeListButton", path: "/code_list" },
            { tag: "Enter", key: Qt.Key_Return, button: "settingsButton", path: "/settings" },
            { tag: "Space", key: Qt.Key_Space, button: "codeListButton", path: "/code_list" }
        ];
    }

    function test_selectKeyAndEnterPressTheFocusedControl(data) {
        named(discover, data.button).forceActiveFocus();
        keyClick(data.key);
        tryCompare(app.stack, "depth", 2);
        tryCompare(app.stack, "busy", false);
        compare(app.stack.currentItem.routePath, data.path);
    }

    function test_toolsMenuFolds() {
        restart(400);
        switchGame(Games.IdDlt);
        const tools = named(discover, "toolsMenu");
        compare(tools.menu.rowTiles, 5);
        compare(tools.menu.count, 23);
        const head = named(tools, "toolsHead");
        const toggle = named(head, "toolsToggle");
        compare(toggle.Accessible.name, "更多");
        compare(tools.menu.head.length, 14);
        verify(!named(tools, "toolsTail").visible);
        mouseClick(toggle);
        verify(tools.expanded);
        compare(toggle.Accessible.name, "隐藏");
        verify(named(tools, "toolsDivider").visible);
        compare(tools.menu.tail.length, 9);
        verify(named(tools, "toolsTail").visible);
        // The state survives a game switch.
        switchGame(Games.IdSsq);
        verify(tools.expanded);
        named(discover, "banner").autoplay.stop();
        named(discover, "banner").view.currentIndex = 0;
        shot("home-tools-400-unfolded", app);
        mouseClick(named(named(tools, "toolsHead"), "toolsToggle"));
        verify(!tools.expanded);
    }

    function test_narrowMenuHasOneTilePerRow() {
        const tools = createTemporaryObject(toolsComponent, test, { game: Games.IdKl8, width: 60 });
        compare(tools.menu.rowTiles, 1);
        const head = named(tools, "toolsHead");
        compare(tools.menu.head.length, 2);
        // Rows: two tiles and the toggle, one each.
        let rows = 0;
        for (let i = 0; i < head.children.length; ++i) {
            const row = head.children[i];
            if (row.children !== undefined && row.visible && row.width > 0) {
                ++rows;
                verify(row.width <= 69, "one tile per row");
            }
        }
        compare(rows, 3);
    }

    Component {
        id: menuComponent
        ToolsMenuModel {
            width: 5000
        }
    }

    function test_everyTileHasAnIcon() {
        for (const game of Settings.selectable) {
            const menu = createTemporaryObject(menuComponent, test, { game: game });
            verify(!menu.folded);
            for (const tile of menu.head)
                verify(Icons.path(tile.icon) !== "", Utils.gameName(game) + " " + tile.label + " " + tile.icon);
        }
    }

    function test_toolTilesOpenTheirPages_data() {
        return [
            { tag: "3D 开奖对比", game: Games.Id3d, label: "开奖对比", path: "/tools_HistoryHit3d" },
            { tag: "快乐8 行列图", game: Games.IdKl8, label: "行列图", path: "/tools_Kl8Hot" },
            { tag: "大乐透 号码过滤", game: Games.IdDlt, label: "号码过滤", path: "/filter" },
            { tag: "双色球 游戏规则", game: Games.IdSsq, label: "游戏规则", path: "/Rules" },
            { tag: "双色球 文件浏览", game: Games.IdSsq, label: "文件浏览", path: "/text_viewrer" },
            { tag: "Orvelle", game: Games.IdJcZq, label: "Orvelle", path: "/tools_captureScreen" }
        ];
    }

    function test_toolTilesOpenTheirPages(data) {
        switchGame(data.game);
        const tools = named(discover, "toolsMenu");
        // A tile of the folded tail is made once the menu unfolds.
        if (!tools.expanded && tools.menu.head.every(t => t.label !== data.label)) {
            verify(findChild(tools, "tool_" + data.label) === null, "the tail waits for 更多");
            const toggle = named(tools, "toolsToggle");
            discover.scroll.reveal(toggle);
            mouseClick(toggle);
        }
        const tile = named(tools, "tool_" + data.label);
        tryVerify(() => tile.visible);
        // Tiles of the tail are placed at the next layout pass; reveal() reads the place.
        discover.scroll.reveal(laidOut(tile));
        mouseClick(tile);
        tryCompare(app.stack, "depth", 2);
        tryCompare(app.stack, "busy", false);
        const page = app.stack.currentItem;
        compare(page.routePath, data.path);
        verify(page.title !== "无效界面");
        verify(page.title !== "开发中", "a built page, not the placeholder");
        if (data.path === "/filter")
            compare(page.argument.lt, "IdDlt");
        if (data.path === "/Rules")
            compare(page.argument, Games.IdSsq);
    }

    function test_screenshots_data() {
        const rows = [];
        for (const dark of [false, true]) {
            for (const g of [{ id: Games.IdSsq, key: "ssq" }, { id: Games.IdKl8, key: "kl8" }]) {
                for (const w of [1080, 606]) {
                    const name = "home-" + g.key + "-" + (w === 1080 ? "wide" : "606") + "-" + (dark ? "dark" : "light");
                    rows.push({ tag: name, game: g.id, width: w, dark: dark });
                }
            }
        }
        return rows;
    }

    function test_screenshots(data) {
        Theme.ChangeChartID(data.game);
        Theme.changeDarkMode(data.dark);
        restart(data.width);
        const banner = named(discover, "banner");
        tryCompare(banner, "count", 2, 15000);
        tryVerify(() => named(discover, "noticeBar").model.shown, 5000);
        tryVerify(() => named(discover, "lastCodeTile").model.loaded, 5000);
        banner.autoplay.stop();
        banner.view.currentIndex = 0;
        shot(data.tag, app);
        discover.scroll.contentY = Math.max(0, discover.scroll.contentHeight - discover.scroll.height);
        shot(data.tag + "-end", app);
        Theme.changeDarkMode(false);
    }
}
