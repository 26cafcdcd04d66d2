import QtQuick
import QtQuick.Controls
import QtTest
import Kelto.App
import Kelto.Testing

// The settings page on the real models and the real server (whose draw databases hold the
// number games' histories): the theme card and its memory, the game switches, the storage
// figures and the omission clear, the user name and the about sheet; with screenshots.
TestKit {
    id: test

    name: "Settings"
    width: 900
    height: 1000

    AppRoot {
        id: app
        anchors.fill: parent
    }

    property Item page: app.stack.currentItem

    function openSettings() {
        Router.go("/");
        tryCompare(app.stack, "depth", 1);
        Router.push("/settings");
        tryCompare(app.stack, "busy", false);
        compare(page.routePath, "/settings");
    }

    function init() {
        TestHooks.resetSettings();
        idle();
        openSettings();
        TestHooks.resetRequests();
    }

    function cleanupTestCase() {
        TestHooks.resetSettings();
        idle();
    }

    function card(name) {
        const c = findChild(page, name);
        verify(c, name);
        return c;
    }

    // Opens or closes the card and waits for its animation to end.
    function toggleCard(name) {
        const c = card(name);
        mouseClick(laidOut(named(c, "expansionHeader")));
        tryVerify(() => c._factor === (c.expanded ? 1 : 0));
        return c;
    }

    function clickButton(text) {
        clickPopupText(text);
    }

    // Presses `key` in the focused popup and waits until that popup has gone.
    function closeWith(key) {
        const popup = popupOf(app.Window.activeFocusItem);
        verify(popup, "a popup has the focus");
        keyClick(key);
        waitGone(popup);
    }

    function test_themeCardIsRemembered() {
        const theme = card("themeCard");
        verify(!theme.expanded, "closed the first time");
        toggleCard("themeCard");
        verify(theme.expanded);
        verify(findChild(page, "darkModeSwitch"));
        tryVerify(() => Settings.expanded("theme"));
        // Again on the next visit (the box keeps it), while 彩种 and 数据 start closed again.
        toggleCard("lotCard");
        verify(card("lotCard").expanded);
        openSettings();
        verify(card("themeCard").expanded);
        verify(!card("lotCard").expanded);
        verify(!card("dataCard").expanded);
        toggleCard("themeCard");
        verify(!card("themeCard").expanded);
        tryVerify(() => !Settings.expanded("theme"));
    }

    function test_keyboardReachesEveryCard() {
        const theme = card("themeCard");
        const header = findChild(theme, "expansionHeader");
        for (let i = 0; i < 10 && app.Window.activeFocusItem !== header; ++i)
            keyClick(Qt.Key_Tab);
        compare(app.Window.activeFocusItem, header, "Tab reaches the theme card");
        keyClick(Qt.Key_Space);
        verify(theme.expanded);
        tryVerify(() => theme._factor === 1);
        keyClick(Qt.Key_Tab);
        compare(app.Window.activeFocusItem.objectName, "m3Switch");
        const m3 = Theme.m3;  // a reset box keeps the m3 in memory
        keyClick(Qt.Key_Space);
        compare(Theme.m3, !m3);
        keyClick(Qt.Key_Space);
        compare(Theme.m3, m3);
        // Enter on the user row opens its dialog; Esc closes it and the page stays.
        openUserDialog();
        closeWith(Qt.Key_Escape);
        compare(app.stack.depth, 2);
    }

    // 深色 keeps its place under the pointer: the 新版 row above it stays, disabled, while dark
    // mode is on; off again, 新版 shows the stored choice, also after the settings are read again.
    function test_darkModeDisablesTheNewStyleRow() {
        toggleCard("themeCard");
        const m3 = named(page, "m3Switch");
        verify(m3.enabled, "新版 enabled in light mode");
        const stored = Theme.m3;
        const dark = laidOut(named(page, "darkModeSwitch"));
        const y = dark.mapToItem(null, 0, 0).y;
        mouseClick(dark);
        verify(Theme.darkMode);
        verify(Theme.dark);
        compare(laidOut(dark).mapToItem(null, 0, 0).y, y);
        compare(named(page, "m3Switch"), m3);
        verify(!m3.enabled);
        verify(m3.checked);
        mouseClick(dark);
        verify(!Theme.darkMode);
        verify(m3.enabled);
        compare(m3.checked, stored);
        compare(m3.text, "新版");
        idle();
        TestHooks.reloadSettings();
        idle();
        compare(Theme.m3, stored);
    }

    function test_customThemeShowsTheColourBlocks() {
        toggleCard("themeCard");
        compare(findChild(page, "primaryColor"), null);
        const custom = findChild(page, "customThemeSwitch");
        custom.forceActiveFocus();
        keyClick(Qt.Key_Space);
        verify(Theme.customTheme);
        const blocks = findChild(page, "primaryColor");
        verify(blocks, "the blocks appear without reopening the card");
        compare(blocks.swatches.length, 63);
        const grid = blocks.children[0];
        mouseClick(laidOut(grid.children[19]));
        compare(Theme.primaryColor, Qt.color("#990000"));
        compare(Theme.primary, Qt.color("#990000"));
        mouseClick(laidOut(custom));
        verify(!Theme.customTheme);
        tryVerify(() => findChild(page, "primaryColor") === null);
        compare(Theme.primary, Qt.color("#ff5722"));
    }

    function test_gameSwitches() {
        toggleCard("lotCard");
        const kl8 = laidOut(named(page, "lot_22"));
        verify(kl8.checked);
        compare(kl8.text, "快乐8");
        mouseClick(kl8);
        verify(!Settings.isActiveGame(22));
        compare(Settings.active.length, 14);
        verify(!kl8.checked);
        mouseClick(kl8);
        verify(Settings.isActiveGame(22));
        verify(kl8.checked);
    }

    // The figure of a tile as humanBytes wrote it.
    function figure(tile) {
        return card(tile).model.text;
    }

    // The built pages without an entry on the start page open from the "工具" card.
    function test_toolsCardOpensThePages_data() {
        return [
            { tag: "计算器", path: "/expr" },
            { tag: "文件管理", path: "/tools_file_explorer" },
            { tag: "电视版首页", path: "/tv" }
        ];
    }

    // The developer pages are not listed, and still routed.
    function test_toolsCardListsUserPagesOnly() {
        const tools = toggleCard("toolsCard");
        tryVerify(() => findChild(tools, "tool_/expr") !== null);
        compare(["/expr", "/tools_file_explorer", "/tv"].map(p => named(tools, "tool_" + p).text),
                ["计算器", "文件管理", "电视版首页"]);
        compare(findChild(tools, "tool_/fonts"), null);
        compare(findChild(tools, "tool_/test"), null);
        for (const path of ["/fonts", "/test"]) {
            Router.push(path);
            tryCompare(app.stack, "busy", false);
            compare(app.stack.currentItem.routePath, path);
            Router.pop();
            tryCompare(app.stack, "depth", 2);
        }
    }

    function test_toolsCardOpensThePages(data) {
        const tools = toggleCard("toolsCard");
        const row = findChild(tools, "tool_" + data.path);
        verify(row, data.path);
        compare(row.text, data.tag);
        page.scroll ? page.scroll.reveal(row) : null;
        row.clicked();
        tryCompare(app.stack, "busy", false);
        compare(app.stack.currentItem.routePath, data.path);
        Router.pop();
        tryCompare(app.stack, "depth", 2);
    }

    function test_dataCardAsksOnceEachTimeItOpens() {
        const paths = ["/v1/cache/cache/size", "/v1/cache/omit/size", "/v1/cache/db/size",
                       "/v1/cache/bucket/size", "/v1/mem"];
        toggleCard("dataCard");
        tryVerify(() => figure("dbTile").endsWith(" MiB"), 5000, figure("dbTile"));
        tryVerify(() => figure("memoryTile") !== "~");
        // Whole bytes below 1 KiB ("0 B" for an empty store), two decimals above.
        tryVerify(() => figure("cacheTile") !== "~", 10000, "cache: " + figure("cacheTile"));
        verify(/^(\d+ B|\d+\.\d\d [KMGT]iB)$/.test(figure("cacheTile")), figure("cacheTile"));
        for (const p of paths)
            compare(TestHooks.requests(p), 1, p);
        toggleCard("dataCard");
        tryVerify(() => findChild(page, "dbTile") === null);
        toggleCard("dataCard");
        for (const p of paths)
            tryVerify(() => TestHooks.requests(p) === 2, 3000, p);
    }

    function test_clearOmissions_data() {
        return [
            { tag: "OK", act: () => test.clickButton("确定"), clears: 1 },
            { tag: "Enter", act: () => keyClick(Qt.Key_Return), clears: 1 },
            { tag: "Cancel", act: () => test.clickButton("取消"), clears: 0 },
            { tag: "Esc", act: () => keyClick(Qt.Key_Escape), clears: 0 }
        ];
    }

    function test_clearOmissions(data) {
        toggleCard("dataCard");
        const omit = card("omitTile");
        tryCompare(omit.model, "busy", false);
        compare(TestHooks.requests("/v1/cache/omit/size"), 1);
        mouseClick(laidOut(named(omit, "clearButton")));
        tryVerify(() => app.inPopup(app.Window.activeFocusItem));
        const question = popupOf(app.Window.activeFocusItem);
        data.act();
        // The answer is acted on once the dialog has closed, after its closing transition.
        waitGone(question);
        // The answer's handler runs before the dialog, destroyed after answering, is gone.
        tryVerify(() => !Array.from(app.Overlay.overlay.children).includes(question), 5000,
                  "the dialog destroyed");
        // A clear is followed by a new size request; a refusal asks nothing more.
        tryVerify(() => TestHooks.requests("/v1/cache/omit/size") === 1 + data.clears);
        tryCompare(omit.model, "busy", false);
        compare(TestHooks.requests("/v1/cache/omit/clear"), data.clears);
        verify(TestHooks.requests("/v1/cache/db/size") === 1, "the other figures are not asked again");
    }

    // Opens the user-name dialog from its row; returns its field once the dialog has opened.
    function openUserDialog() {
        mouseClick(laidOut(card("userTile")));
        tryVerify(() => app.Window.activeFocusItem && app.Window.activeFocusItem.objectName === "userField");
        const field = app.Window.activeFocusItem;
        waitOpened(popupOf(field), "用户名");
        return field;
    }

    // Each opening waits for the dialog's transitions: under load the closing one outlasts any
    // fixed pause, and its dim takes the click meant for the row.
    function test_userName() {
        const tile = card("userTile");
        compare(tile.text, "Orvelle");
        const field = openUserDialog();
        field.selectAll();
        keySequence(StandardKey.Delete);
        for (const c of "lucky")
            keyClick(c);
        clickButton("修改");
        compare(Settings.user, "lucky");
        compare(tile.text, "lucky");
        // An empty name reads as the default again; 取消 changes nothing.
        openUserDialog().clear();
        closeWith(Qt.Key_Return);
        compare(Settings.user, "Orvelle");
        openUserDialog();
        keyClick("x");
        clickButton("取消");
        compare(Settings.user, "Orvelle");
        compare(tile.text, "Orvelle");
    }

    function test_aboutSheet() {
        mouseClick(laidOut(card("aboutTile")));
        tryVerify(() => app.inPopup(app.Window.activeFocusItem));
        const header = findChild(app.Overlay.overlay, "aboutHeader");
        verify(header);
        compare(header.subtitle, "1.1.6 ~ 2023/03/16");
        mouseClick(findChild(app.Overlay.overlay, "disclaimerRow"));
        let button = null;
        tryVerify(() => (button = findChild(app.Overlay.overlay, "dialogButton")) !== null);
        waitOpened(popupOf(button), "the disclaimer");
        shot("disclaimer");
        clickButton("知道了");
        keyClick(Qt.Key_Escape);
        tryVerify(() => !app.inPopup(app.Window.activeFocusItem));
    }

    function test_screenshots_data() {
        return [
            { tag: "settings-light", dark: false },
            { tag: "settings-dark", dark: true }
        ];
    }

    function test_screenshots(data) {
        toggleCard("themeCard");
        if (data.dark)
            Theme.changeDarkMode(true);
        Theme.changePrimaryColor("#ff5722");
        mouseClick(laidOut(named(page, "customThemeSwitch")));
        toggleCard("dataCard");
        tryVerify(() => figure("dbTile").endsWith(" MiB"));
        tryVerify(() => figure("memoryTile") !== "~");
        mouseMove(app, app.width - 2, app.height - 2);
        shot(data.tag);
        toggleCard("themeCard");
        toggleCard("dataCard");
        toggleCard("lotCard");
        mouseMove(app, app.width - 2, app.height - 2);
        shot(data.tag.replace("settings", "settings-games"));
        toggleCard("lotCard");
        mouseClick(laidOut(card("aboutTile")));
        tryVerify(() => app.inPopup(app.Window.activeFocusItem));
        shot(data.tag.replace("settings", "settings-about"));
        closeWith(Qt.Key_Escape);
        toggleCard("dataCard");
        mouseClick(laidOut(named(card("omitTile"), "clearButton")));
        tryVerify(() => app.inPopup(app.Window.activeFocusItem));
        shot(data.tag.replace("settings", "settings-clear"));
        closeWith(Qt.Key_Escape);
    }
}
