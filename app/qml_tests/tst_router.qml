import QtQuick
import QtQuick.Controls
import QtTest
import Kelto.App
import Kelto.Testing

// The router on the real pages: every path opens its page or placeholder, unknown paths the
// error page, and the desktop ways back close the top page.
TestKit {
    id: test

    name: "Router"
    width: 900
    height: 700

    AppRoot {
        id: app
        anchors.fill: parent
    }

    function init() {
        Router.go("/");
        tryCompare(app.stack, "depth", 1);
        tryCompare(app.stack, "busy", false);
    }

    function test_everyPathOpensItsPage() {
        const paths = Router.paths();
        compare(paths.length, 86);
        compare(new Set(paths).size, 86, "no path twice");
        for (const path of paths) {
            if (path === "/")
                continue;
            Router.push(path, Router.sampleArgument(path));
            tryCompare(app.stack, "busy", false);
            const page = app.stack.currentItem;
            compare(page.routePath, path);
            verify(page.title !== "无效界面", path + " shows the error page");
            compare(app.stack.depth, 2, path);
            app.stack.pop(null, StackView.Immediate);
        }
    }

    function test_unknownPathShowsTheErrorPage() {
        Router.push("/Media_3D");
        tryCompare(app.stack, "busy", false);
        compare(app.stack.currentItem.title, "无效界面");
        const back = findChild(app.stack.currentItem, "homeButton");
        compare(back.text, "返回");
        mouseClick(back);
        tryCompare(app.stack, "depth", 1);
        compare(app.stack.currentItem.routePath, "/");
    }

    function test_errorPageReplacesEveryPage() {
        Router.push("/settings");
        Router.push("/nowhere");
        tryCompare(app.stack, "depth", 3);
        tryCompare(app.stack, "busy", false);
        mouseClick(findChild(app.stack.currentItem, "homeButton"));
        tryCompare(app.stack, "depth", 1);
        compare(app.stack.currentItem.routePath, "/");
    }

    function test_rulesOpensWithoutAGame() {
        Router.push("/Rules");
        tryCompare(app.stack, "busy", false);
        compare(app.stack.currentItem.routePath, "/Rules");
        compare(app.stack.currentItem.argument, undefined);
        verify(app.stack.currentItem.title !== "无效界面");
    }

    function test_requiredArgumentIsNeeded() {
        Router.push("/lot_code_his");
        tryCompare(app.stack, "busy", false);
        compare(app.stack.currentItem.title, "无效界面");
        Router.go("/");
        Router.push("/lot_code_his", Games.IdKl8);
        tryCompare(app.stack, "busy", false);
        compare(app.stack.currentItem.argument, 22);
    }

    function test_waysBack_data() {
        return [
            { tag: "Esc", key: Qt.Key_Escape, modifiers: Qt.NoModifier },
            { tag: "Alt+Left", key: Qt.Key_Left, modifiers: Qt.AltModifier },
            { tag: "app-bar arrow" }
        ];
    }

    function test_waysBack(data) {
        Router.push("/settings");
        tryCompare(app.stack, "busy", false);
        compare(app.stack.depth, 2);
        if (data.key !== undefined) {
            keyClick(data.key, data.modifiers);
        } else {
            const arrow = findChild(app.stack.currentItem.header, "backButton");
            verify(arrow.visible);
            mouseClick(arrow);
        }
        tryCompare(app.stack, "depth", 1);
        // On the start page there is nothing to go back to.
        keyClick(Qt.Key_Escape);
        compare(app.stack.depth, 1);
        verify(!findChild(app.stack.currentItem.header, "backButton").visible);
    }

    function test_startPageOpensTheSettings() {
        mouseClick(findChild(app.stack.currentItem, "settingsButton"));
        tryCompare(app.stack, "busy", false);
        compare(app.stack.currentItem.routePath, "/settings");
        compare(app.stack.currentItem.title, "设置");
    }

    function test_placeholderShowsDeveloping() {
        Helpers.host.pushPage("qrc:/qt/qml/Kelto/App/qml/shell/PlaceholderPage.qml", {});
        tryCompare(app.stack, "busy", false);
        const text = findChild(app.stack.currentItem, "developingText");
        verify(text);
        compare(text.text, "开发中");
    }
}
