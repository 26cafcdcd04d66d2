import QtQuick
import QtQuick.Controls
import QtTest
import Kelto.App
import Kelto.Testing

// The draw views on fixed draws, the latest-draws page ("/code_list") and the television
// layout ("/tv") on the real server's sample draws; with screenshots in both themes.
TestKit {
    id: test

    name: "CodeList"
    width: 1000
    height: 1000

    AppRoot {
        id: app
        anchors.fill: parent
    }

    property Item page: app.stack.currentItem

    function init() {
        TestHooks.resetSettings();
        idle();
        Router.go("/");
        tryCompare(app.stack, "depth", 1);
    }

    function cleanupTestCase() {
        TestHooks.resetSettings();
        idle();
    }

    function openCodeList() {
        Router.push("/code_list");
        tryCompare(app.stack, "busy", false);
        compare(page.routePath, "/code_list");
        tryVerify(() => !page.model.busy && page.model.count > 0, 10000);
    }

    function card(name) {
        const list = page.list;
        for (let i = 0; i < list.count; ++i) {
            list.positionViewAtIndex(i, ListView.Contain);
            const item = list.itemAtIndex(i);
            if (item && findChild(item, "gameName").text === name)
                return item;
        }
        fail("no card " + name);
    }

    Component {
        id: widget
        Item {
            id: box
            property alias game: view.game
            property alias drawText: view.drawText
            readonly property alias view: view
            width: 500
            height: 100
            CodeButtonWidget {
                id: view
                availableWidth: box.width
            }
        }
    }

    Component {
        id: panel
        CodePanel {
            game: Games.IdSsq
            issue: 2026096
            dateText: "08-20(周四)"
            code: "01 04 16 22 26 31+04"
            chevron: true
        }
    }

    Component {
        id: badge
        BadgeDecoration {
            width: 100
            height: 50
            badgeSize: 27
            text: "今"
        }
    }

    Component {
        id: letter
        RoundedLetter {}
    }

    function test_digitDrawColours_data() {
        return [
            { tag: "3D pair", game: Games.Id3d, code: "373", kind: 0, shown: "3 7 3" },
            { tag: "3D six", game: Games.Id3d, code: "296", kind: 1, shown: "2 9 6" },
            { tag: "3D triple", game: Games.Id3d, code: "555", kind: 2, shown: "5 5 5" },
            { tag: "3D blanks", game: Games.Id3d, code: "2 9 6", kind: 1, shown: "2 9 6" },
            { tag: "3D short", game: Games.Id3d, code: "12", kind: 1, shown: "1 2" },
            { tag: "P3 pair", game: Games.IdP3, code: "9 5 9", kind: 0, shown: "9 5 9" }
        ];
    }

    function test_digitDrawColours(data) {
        const box = createTemporaryObject(widget, app, { game: data.game, drawText: data.code });
        const b = balls(box);
        compare(texts(b), data.shown);
        for (const ball of b)
            compare(ball.color, Settings.ballColor(data.game, data.kind));
    }

    function test_testNumber() {
        let box = createTemporaryObject(widget, app, { game: Games.Id3d, drawText: "123+456" });
        compare(texts(balls(box)), "1 2 3");
        let label = findChild(box, "testNumber");
        verify(label.visible);
        compare(label.text, "试机号：456");
        box = createTemporaryObject(widget, app, { game: Games.Id3d, drawText: "123" });
        compare(texts(balls(box)), "1 2 3");
        verify(!findChild(box, "testNumber").visible);
    }

    function test_kenoLayout_data() {
        return [
            { tag: "500", width: 500, groups: 2, size: 30, rows: 2 },
            { tag: "300", width: 300, groups: 2, size: 300 / 11 - 3, rows: 2 },
            { tag: "700", width: 700, groups: 1, size: 30, rows: 1 }
        ];
    }

    function test_kenoLayout(data) {
        const box = createTemporaryObject(widget, app, {
            game: Games.IdKl8, width: data.width,
            drawText: "01 02 03 05 10 18 21 25 28 34 35 41 48 51 54 58 59 60 77 79"
        });
        const view = box.view.view;
        compare(view.groups, data.groups);
        fuzzyCompare(view.ballSize, data.size, 1e-9);
        const b = balls(box);
        compare(b.length, 20);
        const rows = new Set(b.map(x => Math.round(x.mapToItem(null, 0, 0).y)));
        compare(rows.size, data.rows);
        for (const ball of b) {
            fuzzyCompare(ball.width, data.size, 1e-9);
            compare(ball.color, Settings.ballColor(Games.IdKl8, 0));
        }
        if (data.groups === 2)
            compare(texts(b.slice(0, 10)), "01 02 03 05 10 18 21 25 28 34");
    }

    function test_poolDraw() {
        const box = createTemporaryObject(widget, app, { game: Games.IdZc14, drawText: "3103310130*310" });
        const b = balls(box);
        compare(b.length, 14);
        compare(b[0].width, 15);
        compare(b[0].height, 24);
        verify(!b[0].circle);
        compare(b[0].color, Settings.ballColor(Games.IdZc, 0));
    }

    function test_panelLayout_data() {
        return [
            { tag: "600", width: 600, large: true, chevron: true },
            { tag: "599.9", width: 599.9, large: false, chevron: true },
            { tag: "240", width: 240, large: false, chevron: false }
        ];
    }

    function test_panelLayout(data) {
        const p = createTemporaryObject(panel, app, { width: data.width });
        compare(p.large, data.large);
        compare(findChild(p, "chevron").visible, data.chevron);
        compare(findChild(p, "issue").text, "2026096期");
    }

    function test_letterAndBadgeGeometry() {
        const l = createTemporaryObject(letter, app, { letterHeight: 20, borderWidth: 1 });
        compare(l.implicitWidth, 22);
        compare(l.implicitHeight, 22);
        const b = createTemporaryObject(badge, app);
        fuzzyCompare(b.letterRoom, 27 - 12 * (1 - 1 / Math.SQRT2) - 0.5 - Math.SQRT2 / 2, 1e-9);
    }

    function test_letterRepaintsOnlyForItsLook() {
        const l = createTemporaryObject(letter, app, { letterHeight: 30, text: "中", shapeColor: "red" });
        // A second letter, changed at each step: its paint comes in a frame that also paints
        // whatever the first one asked for before.
        const probe = createTemporaryObject(letter, app, { x: 40, letterHeight: 10, text: "0" });
        const frameDone = () => {
            const painted = probe.paintCount;
            probe.text = String(painted + 1);
            tryVerify(() => probe.paintCount > painted, 5000, "a frame is drawn");
        };
        tryVerify(() => l.paintCount > 0 && probe.paintCount > 0);
        frameDone();
        let before = l.paintCount;
        l.borderColor = "blue";
        frameDone();
        compare(l.paintCount, before, "the border colour alone does not repaint");
        l.shapeColor = "green";
        tryVerify(() => l.paintCount > before);
    }

    // Listed as the game drawer lists the games, whatever the server's order.
    function test_codeListInDrawerOrder() {
        openCodeList();
        const list = page.list;
        compare(list.count, 9);
        const names = [];
        for (let i = 0; i < list.count; ++i) {
            list.positionViewAtIndex(i, ListView.Contain);
            names.push(findChild(list.itemAtIndex(i), "gameName").text);
        }
        compare(names.join(","), "大乐透,双色球,快乐8,福彩3D,排列3,排列5,七星彩,七乐彩,15选5");
        const ssq = card("双色球");
        compare(findChild(ssq, "issue").text, "2026096期");
        compare(findChild(ssq, "date").text, "08-20(周四)");
        const red = balls(ssq);
        compare(texts(red), "01 04 16 22 26 31 04");
        for (let i = 0; i < 6; ++i)
            compare(red[i].color, Qt.color("#f44336"));
        compare(red[6].color, Qt.color("#2196f3"));
        const sd = card("福彩3D");
        compare(findChild(sd, "issue").text, "2026221期");
        const sdBalls = balls(sd);
        compare(texts(sdBalls), "2 9 6");
        for (const b of sdBalls)
            compare(b.color, Settings.ballColor(Games.Id3d, 1));
        compare(texts(balls(card("七星彩"))), "4 9 6 5 0 8 7");
        compare(findChild(card("七星彩"), "issue").text, "2026093期");
        page.list.positionViewAtBeginning();
        shot("code-list-light");
        Theme.changeDarkMode(true);
        // The navy of 3D turns light blue on the dark card.
        for (const b of balls(card("福彩3D")))
            compare(b.color, Qt.color("#64b5f6"));
        shot("code-list-dark");
        Theme.changeDarkMode(false);
        // A click on 双色球 opens its draw history.
        const target = card("双色球");
        mouseClick(target);
        tryCompare(app.stack, "busy", false);
        compare(page.routePath, "/lot_code_his");
        compare(page.argument, Games.IdSsq);
    }

    function test_narrowWindowStacksTheDraws() {
        app.anchors.fill = undefined;
        app.width = 560;
        app.height = 1000;
        openCodeList();
        const ssq = card("双色球");
        const p = findChild(ssq, "codeView").parent;
        verify(!p.large, "below 600 the balls lie under the name");
        const kl8 = card("快乐8");
        const b = balls(kl8);
        compare(b.length, 20);
        fuzzyCompare(b[0].width, Math.min(findChild(kl8, "codeView").availableWidth / 11 - 3, 30), 1e-9);
        page.list.positionViewAtBeginning();
        shot("code-list-narrow");
        app.anchors.fill = test;
    }

    function test_keyboardOpensTheCurrentCard() {
        openCodeList();
        page.list.forceActiveFocus();
        page.list.currentIndex = 0;
        keyClick(Qt.Key_Down);
        compare(page.list.currentIndex, 1);
        keyClick(Qt.Key_Return);
        tryCompare(app.stack, "busy", false);
        compare(page.routePath, "/lot_code_his");
        compare(page.argument, Games.IdSsq);
        keyClick(Qt.Key_Escape);
        tryCompare(app.stack, "depth", 2);
        compare(page.list.currentIndex, 1, "the list keeps its place on the way back");
    }

    function test_refreshKeepsTheList() {
        openCodeList();
        TestHooks.resetRequests();
        keyClick(Qt.Key_F5);
        tryCompare(page.model, "refreshing", false);
        // The list's own request: the home page's draw tile below reloads on a timer of its own.
        const own = TestHooks.targets("/v1/fc/last").filter(t => t === "/v1/fc/last?id=&of=0");
        compare(own.length, 1);
        compare(page.model.count, 9);
        verify(!page.model.error);
    }

    function snackText() {
        return app.snackBar.visible && app.snackBar.contentItem.item ? app.snackBar.contentItem.item.text : "";
    }

    Component {
        id: serverModel
        DataServerModel {}
    }

    // Stores the data server's address as the settings page does (which synchronises at once).
    function saveDataServer(url) {
        const model = serverModel.createObject(test);
        let saved = false;
        model.saved.connect(() => saved = true);
        model.save(url);
        tryVerify(() => saved && !model.syncing, 10000, "the data server's address stored");
        model.destroy();
    }

    // Sends 刷新 (F5) and waits for its notification.
    function refreshSays(pattern) {
        app.snackBar.dismiss();
        tryVerify(() => !app.snackBar.visible);
        keyClick(Qt.Key_F5);
        tryVerify(() => pattern.test(snackText()), 10000, "刷新 says " + pattern + " (shown: " + snackText() + ")");
        tryCompare(page.model, "refreshing", false);
    }

    // 刷新 tells what came of it: no server, a server not reached, nothing new, new draws, each
    // with the time of the last synchronisation that succeeded.
    function test_syncTellsWhatCame() {
        openCodeList();
        saveDataServer("");
        refreshSays(/^未设置数据服务器（尚未成功同步）$/);
        saveDataServer("http://127.0.0.1:9/");
        refreshSays(/^无法连接数据服务器：连接被拒绝（尚未成功同步）$/);
        saveDataServer(TestHooks.startDataServer());
        const at = "\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}";
        refreshSays(new RegExp("^开奖数据已是最新（同步于 " + at + "）$"));
        TestHooks.dataDraw(Games.IdSsq, 2099001, "01 02 03 04 05 06+07", "2099-01-01T21:15:00+08:00");
        refreshSays(new RegExp("^已同步 1 期新开奖（同步于 " + at + "）$"));
        shot("code-list-synchronised");
        saveDataServer("http://127.0.0.1:9/");
        refreshSays(new RegExp("^无法连接数据服务器：连接被拒绝（上次成功同步于 " + at + "）$"));
        saveDataServer("");
    }

    function test_backToTop() {
        app.Window.window.height;
        openCodeList();
        const button = findChild(page, "backToTop");
        verify(!button.visible);
        page.list.contentY = page.list.contentHeight;  // to the end
        tryVerify(() => button.visible || page.list.contentHeight <= 2 * page.list.height);
        if (button.visible) {
            mouseClick(button);
            tryVerify(() => !button.visible);
        }
    }

    function test_colourDrawer() {
        openCodeList();
        mouseClick(findChild(page, "colorButton"));
        tryVerify(() => page.drawer.position === 1);
        const group = findChild(page.drawer.contentItem, "colorGroup" + Games.IdSsq);
        verify(group);
        group.toggleExpansion();
        tryVerify(() => group._factor === 1);
        shot("code-list-drawer");
        const widgetRed = findChild(group, "color" + Games.IdSsq + "_0");
        verify(widgetRed);
        compare(widgetRed.text, "红球");
        widgetRed.picked("#123456");
        compare(Settings.ballColor(Games.IdSsq, 0), Qt.color("#123456"));
        // The list shows it at once.
        const red = balls(card("双色球"));
        compare(red[0].color, Qt.color("#123456"));
        compare(red[6].color, Qt.color("#2196f3"));
        // 重置 restores the defaults and closes the drawer.
        mouseClick(findChild(page.drawer.contentItem, "resetColors"));
        tryVerify(() => !page.drawer.visible);
        compare(balls(card("双色球"))[0].color, Qt.color("#f44336"));
    }

    function test_tvGroups() {
        Router.push("/tv");
        tryCompare(app.stack, "busy", false);
        compare(page.routePath, "/tv");
        compare(page.tiles.count, 5);
        tryVerify(() => page.tiles.itemAt(0).loaded, 10000);
        compare(page.tiles.itemAt(0).width, 500, "two tiles to a row from 720");
        compare(findChild(page, "groupBadge").text, "福");
        for (let i = 0; i < 5; ++i)
            tryVerify(() => page.tiles.itemAt(i).loaded, 10000);
        shot("tv-fc-light");
        // Open the drawer, Tab to 体彩 and press Enter.
        mouseClick(findChild(page, "drawerButton"));
        tryVerify(() => page.drawer.position === 1);
        const tc = findChild(page.drawer.contentItem, "tcRadio");
        for (let i = 0; i < 6 && app.Window.activeFocusItem !== tc; ++i)
            keyClick(Qt.Key_Tab);
        compare(app.Window.activeFocusItem, tc, "Tab reaches 体彩");
        keyClick(Qt.Key_Return);
        tryCompare(page, "welfare", false);
        verify(page.drawer.visible, "the drawer stays open");
        compare(page.title, "中国体育彩票");
        compare(findChild(page, "groupBadge").text, "体");
        compare(page.tiles.count, 7);
        // 排列3 loads; the pools (no draws) keep their spinners.
        const p3 = page.tiles.itemAt(0);
        compare(p3.game, Games.IdP3);
        tryVerify(() => p3.loaded, 10000);
        compare(p3.model.issue, 2026216);
        compare(texts(balls(p3)), "9 5 3");
        for (let i = 1; i < 4; ++i)
            tryVerify(() => page.tiles.itemAt(i).loaded, 10000);
        // Their replies (no draw) have come.
        for (let i = 4; i < 7; ++i)
            tryVerify(() => !page.tiles.itemAt(i).model.busy, 10000);
        for (let i = 4; i < 7; ++i) {
            verify(!page.tiles.itemAt(i).loaded);
            verify(findChild(page.tiles.itemAt(i), "tileSpinner").visible);
        }
        page.drawer.close();
        tryVerify(() => !page.drawer.visible);
        Theme.changeDarkMode(true);
        shot("tv-tc-dark");
        Theme.changeDarkMode(false);
    }

    function test_tvArrowKeysAndSelect() {
        Router.push("/tv");
        tryCompare(app.stack, "busy", false);
        const first = page.tiles.itemAt(0);
        first.forceActiveFocus();
        keyClick(Qt.Key_Right);
        compare(app.Window.activeFocusItem, page.tiles.itemAt(1));
        keyClick(Qt.Key_Down);
        compare(app.Window.activeFocusItem, page.tiles.itemAt(3));
        keyClick(Qt.Key_Up);
        compare(app.Window.activeFocusItem, page.tiles.itemAt(1));
        const spy = createTemporaryObject(spyComponent, test, { target: page.tiles.itemAt(1), signalName: "clicked" });
        keyClick(Qt.Key_Select);
        compare(spy.count, 1);
        keyClick(Qt.Key_Space);
        compare(spy.count, 2);
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }
}
