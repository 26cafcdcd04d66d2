import QtQuick
import QtQuick.Controls
import QtTest
import Kelto.App
import Kelto.Testing

// The window's conventions: the title names the game and the page, Ctrl+W closes the page as
// Esc does and leaves the start page alone.
TestKit {
    id: test

    name: "Window"
    width: 1000
    height: 800

    AppRoot {
        id: app
        anchors.fill: parent
    }

    function init() {
        Theme.ChangeChartID(Games.IdSsq);
        Router.go("/");
        tryCompare(app.stack, "depth", 1);
        tryCompare(app.stack, "busy", false);
    }

    function test_title_data() {
        return [
            { tag: "start page", path: "", game: Games.IdSsq, title: "双色球 — Vantrel" },
            { tag: "history", path: "/lot_code_his", game: Games.IdSsq, title: "双色球 · 开奖历史 — Vantrel" },
            { tag: "other game", path: "/lot_code_his", game: Games.IdDlt, title: "大乐透 · 开奖历史 — Vantrel" },
            { tag: "settings", path: "/settings", game: Games.IdSsq, title: "双色球 · 设置 — Vantrel", noArg: true },
            { tag: "named after the game", path: "/lot_3d_hz_table", game: Games.Id3d, title: "福彩3D - 和值表 — Vantrel" }
        ];
    }

    function test_title(data) {
        Theme.ChangeChartID(data.game);
        if (data.path !== "") {
            if (data.noArg)
                Router.push(data.path);
            else
                Router.push(data.path, data.game);
            tryCompare(app.stack, "busy", false);
        }
        compare(app.windowTitle, data.title);
    }

    // Every routed page but the start page names itself after the game, and names the game
    // once.
    function test_everyPageNamesItself() {
        const nameless = [];
        for (const path of Router.paths()) {
            if (path === "/")
                continue;
            Router.go("/");
            tryCompare(app.stack, "depth", 1);
            Router.push(path, Router.sampleArgument(path));
            tryCompare(app.stack, "busy", false);
            tryVerify(() => app.stack.currentItem._laidOut !== false, 10000, path);
            const game = Utils.gameName(Theme.chartID);
            const parts = app.windowTitle.replace(/ — Vantrel$/, "").split(" · ");
            if (!parts.some(p => p !== "" && p !== game && p !== "Vantrel") ||
                    (game !== "" && app.windowTitle.split(game).length > 2))
                nameless.push(path + " (" + app.windowTitle + ")");
        }
        compare(nameless, []);
    }

    function test_closePage() {
        Router.push("/lot_code_his", Games.IdSsq);
        tryCompare(app.stack, "busy", false);
        compare(app.stack.depth, 2);
        keySequence(StandardKey.Close);
        tryCompare(app.stack, "depth", 1);
        keySequence(StandardKey.Close);
        // The shortcut pops from the key press itself.
        compare(app.stack.depth, 1, "the start page stays");
    }
}
