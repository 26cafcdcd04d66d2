import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Kelto.App
import Kelto.Testing

// The program's watch over the server: a killed server comes back on its own, the pages work
// again, the requests that found no connection are sent again (a setting changed meanwhile is
// stored), the settings are read again from the server that answers, and the user is told.
TestKit {
    id: test

    name: "ServerWatch"
    width: 1080
    height: 900

    AppRoot {
        id: app
        anchors.fill: parent
    }

    function discover() {
        const home = app.stack.get(0);
        return home ? home.discover : null;
    }

    function init() {
        TestHooks.resetSettings();
        idle();
        Theme.ChangeChartID(Games.IdSsq);
        Router.go("/");
        tryCompare(app.stack, "depth", 1);
        tryVerify(() => discover() !== null && discover() !== undefined);
    }

    function cleanup() {
        TestHooks.unwatchServer();
        verify(TestHooks.startServer());
        const window = test.Window.window;
        window.width = test.width;
        window.height = test.height;
    }

    function cleanupTestCase() {
        TestHooks.resetSettings();
        idle();
    }

    // The "001" box as stored on the server.
    function storedBox() {
        TestHooks.readKey("001");
        idle();
        const text = TestHooks.keyText();
        return text === "" ? {} : JSON.parse(text);
    }

    function test_killedServerComesBack_data() {
        return [
            { tag: "process killed", kill: true },
            { tag: "process ended", kill: false }
        ];
    }

    function test_killedServerComesBack(data) {
        const tile = named(discover(), "lastCodeTile");
        tryCompare(tile.model, "issue", 2026096, 5000);
        TestHooks.watchServer();
        const before = Settings.deviceFrame;
        if (data.kill)
            TestHooks.killServer();
        else
            TestHooks.stopServer();
        // Changed while the server is gone: the write waits for the new server.
        Settings.changeDeviceFrame();
        const wanted = Settings.deviceFrame;
        verify(wanted !== before);
        tryVerify(() => Startup.restarting, 5000);
        // The restart ends once the new server answers; how soon is the start-up's own matter
        // (a loaded machine starts it slowly), not this test's.
        tryVerify(() => !Startup.restarting, 30000, "the server is back");
        compare(app.snackBar.content, "本地服务已重新启动");
        // The held write goes out again as the restart ends, beside the test's own read: the
        // read can be answered first, so it is repeated until the write has landed.
        tryVerify(() => storedBox().df_v1 === wanted, 5000, "the pending setting was stored");
        // The page works again: a reload reaches the new server.
        tile.model.stepEarlier();
        tryCompare(tile.model, "issue", 2026095, 5000);
        Router.push("/lot_code_his", Games.IdSsq);
        tryCompare(app.stack, "busy", false);
        const rows = findChild(app.stack.currentItem, "hisList");
        tryVerify(() => rows && rows.count > 0, 5000);
        Router.pop();
        tryCompare(app.stack, "depth", 1);
    }

    // A server that runs but answers nothing is noticed by the watch's status checks, which go
    // on connections of their own beside the request that hangs; the window says so while the
    // new server starts, and the hung request is answered by the new one.
    function test_frozenServerIsReplaced() {
        const tile = named(discover(), "lastCodeTile");
        tryCompare(tile.model, "issue", 2026096, 5000);
        TestHooks.watchServer();
        TestHooks.freezeServer();
        tile.model.stepEarlier();
        tryVerify(() => Startup.restarting, 5000, "the watch noticed");
        compare(app.snackBar.content, "本地服务无响应，正在重新启动");
        tryVerify(() => !Startup.restarting, 30000, "the server is back");
        compare(app.snackBar.content, "本地服务已重新启动");
        tryCompare(tile.model, "issue", 2026095, 5000);
    }

    // Started where another server answered, the program showed that server's settings; when it
    // dies, the program's own server starts and the window shows the user's own settings.
    function test_settingsOfTheServerThatAnswers() {
        Theme.ChangeChartID(Games.IdQxc);
        Theme.changeDarkMode(true);
        Settings.user = "tester42";
        // Writes of one key reach the server before a later read of it.
        TestHooks.readKey("theme");
        idle();
        storedBox();
        verify(TestHooks.startFoundServer(), "the found server answers");
        Theme.ChangeChartID(Games.IdP3);
        Theme.changeDarkMode(false);
        TestHooks.readKey("theme");
        idle();
        TestHooks.reloadSettings();
        idle();
        compare(Theme.chartID, Games.IdP3);
        compare(Theme.darkMode, false);
        verify(Settings.user !== "tester42");
        tryCompare(discover(), "chartID", Games.IdP3);
        compare(app.Material.theme, Material.Light);

        TestHooks.watchServer();
        TestHooks.killFoundServer();
        tryVerify(() => Startup.restarting, 10000);
        tryVerify(() => !Startup.restarting, 30000, "the program's own server answers");
        tryCompare(app.snackBar, "content", "本地服务已重新启动");
        tryCompare(Theme, "chartID", Games.IdQxc, 5000);
        tryCompare(Theme, "darkMode", true);
        tryCompare(Settings, "user", "tester42");
        tryCompare(discover(), "chartID", Games.IdQxc);
        compare(app.Material.theme, Material.Dark);
        verify(app.windowTitle.startsWith("七星彩"), app.windowTitle);
    }

    // "获取号码" pressed as the server dies: the tickets arrive once it is back, or the press
    // says that it failed; it is never silently lost.
    function test_pressWhileTheServerRestarts() {
        Router.push("/tools_dlt_code_select");
        tryCompare(app.stack, "busy", false);
        const page = app.stack.currentItem;
        tryVerify(() => page._laidOut && page.model.ready, 10000);
        mouseClick(named(page, "tab1"));
        tryCompare(page, "tab", 1);
        const panel = named(page, "tabContent").item;
        tryVerify(() => panel.model.ready, 10000);
        const before = page.model.list.length;
        TestHooks.watchServer();
        TestHooks.killServer();
        mouseClick(named(panel, "fetchButton"));
        const failed = () => inOverlay(i => i.text === "数据获取失败,\n请稍后再重试!") !== null;
        tryVerify(() => page.model.list.length > before || failed(), 30000, "tickets or a failure message");
        tryVerify(() => !Startup.restarting, 30000, "the server is back");
        Router.pop();
        tryCompare(app.stack, "depth", 1);
    }
}
