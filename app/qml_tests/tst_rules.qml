import QtQuick
import QtQuick.Controls
import QtTest
import Kelto.App
import Kelto.Testing

// The rules page ("/Rules"): the first document of a game, the list beside the text from 760
// wide and in the drawer below, picking with the mouse and the keyboard, the group tiles, a
// missing document and the way back to the top; with screenshots in both themes.
TestKit {
    id: test

    name: "Rules"
    width: 1000
    height: 900

    AppRoot {
        id: app
        anchors.fill: parent
    }

    property Item page: app.stack.currentItem

    function init() {
        app.anchors.fill = test;
        Router.go("/");
        tryCompare(app.stack, "depth", 1);
    }

    function cleanup() {
        Theme.changeDarkMode(false);
    }

    // Opens "/Rules" (with the game when given) in a window `width` wide.
    function openRules(game, width) {
        app.anchors.fill = undefined;
        app.width = width;
        app.height = test.height;
        Router.push("/Rules", game);
        tryCompare(app.stack, "busy", false);
        compare(page.routePath, "/Rules");
    }

    function child(item, name) {
        const c = findChild(item, name);
        verify(c, name);
        return c;
    }

    // The list part that shows: the side list when wide, else the drawer.
    function list() {
        return page.wide ? child(page, "sideList") : page.drawer.contentItem;
    }

    function openGroup(title) {
        const group = child(list(), "group_" + title);
        if (!group.expanded) {
            mouseClick(laidOut(child(group, "expansionHeader")));
            tryVerify(() => group._factor === 1, 5000, "the group opens");
        }
        return group;
    }

    function openDrawer() {
        tryCompare(page.drawer, "visible", false);
        mouseClick(child(page, "drawerButton"));
        tryVerify(() => page.drawer.position === 1, 5000, "the drawer opens");
    }

    function test_gameChoosesTheFirstDocument_data() {
        return [
            { tag: "14-match pool", game: Games.IdZc14, key: "sfc", group: "传统足彩",
              head: "## 14场胜平负游戏规则" },
            { tag: "single match", game: Games.IdDc, key: "dc_sf", group: "足球彩票单场",
              head: "## 胜负过关游戏规则" },
            { tag: "competitive football", game: Games.IdJcZq, key: "way", group: "",
              head: "## 彩票发行销售管理办法" }
        ];
    }

    function test_gameChoosesTheFirstDocument(data) {
        openRules(data.game, 600);
        compare(page.title, "游戏规则");
        compare(page.model.currentKey, data.key);
        tryCompare(page, "textState", "ready");
        verify(page.textView.markdown.startsWith(data.head), page.textView.markdown.slice(0, 30));
        openDrawer();
        if (data.group !== "")
            openGroup(data.group);
        const tile = child(page.drawer.contentItem, "rule_" + data.key);
        compare(tile.font.weight, Font.Bold);
        compare(child(page.drawer.contentItem, "rule_way3").font.weight, Font.Normal);
    }

    function test_noGameShowsNothingUntilAPick() {
        openRules(undefined, 1000);
        verify(page.wide);
        compare(page.model.currentKey, "");
        tryCompare(page, "textState", "missing");
        const missing = child(page, "missingText");
        verify(missing.visible);
        compare(missing.text, "暂无");
        compare(page.textState, "missing", "nothing loads by itself");
        openGroup("体育彩票");
        // The group's opening ran over many frames, after anything the page had queued.
        compare(page.textState, "missing", "nothing loads by itself");
        compare(page.model.currentKey, "");
        mouseClick(laidOut(child(list(), "rule_p3")));
        tryCompare(page, "textState", "ready");
        compare(page.title, "“排列3”游戏规则");
        verify(!missing.visible);
        verify(page.textView.markdown.startsWith("## “排列3”游戏规则"));
        compare(child(list(), "rule_p3").font.weight, Font.Bold);
    }

    function test_wideListStandsBesideTheText() {
        openRules(Games.IdSsq, 760);
        verify(page.wide, "760 counts as wide");
        const side = child(page, "sideList");
        verify(side.visible);
        compare(side.width, 270);
        verify(!child(page, "drawerButton").visible);
        verify(page.textView.mapToItem(page, 0, 0).x >= 270, "the text lies right of the list");
        mouseClick(laidOut(child(side, "rule_way2")));
        tryCompare(page, "textState", "ready");
        compare(page.title, "彩票管理条例实施细则");
        verify(!page.drawer.visible, "a pick opens no drawer");
        compare(page.drawer.position, 0);
    }

    function test_narrowPickClosesTheDrawer() {
        openRules(Games.Id3d, 759);
        verify(!page.wide);
        verify(!child(page, "sideList").visible);
        openDrawer();
        openGroup("福利彩票");
        compare(child(page.drawer.contentItem, "rule_3d").font.weight, Font.Bold);
        mouseClick(laidOut(child(page.drawer.contentItem, "rule_way3")));
        tryCompare(page.drawer, "position", 0);
        compare(page.model.currentKey, "way3");
        compare(page.title, "彩票管理条例");
    }

    function test_groupTilesOnlyOpenAndClose() {
        openRules(Games.IdSsq, 1000);
        tryCompare(page, "textState", "ready");
        const group = openGroup("足球彩票单场");
        compare(page.model.currentKey, "ssq");
        compare(page.title, "游戏规则");
        const header = laidOut(child(group, "expansionHeader"));
        const view = list();
        const at = header.mapToItem(view, header.width / 2, header.height / 2);
        verify(at.y > 0 && at.y < view.height, "the header at " + at.y + " of a list " + view.height + " high");
        mouseClick(header);
        tryVerify(() => !group.expanded, 5000, "the click closes the group");
        tryVerify(() => group._factor === 0, 5000, "the group folds");
        compare(page.model.currentKey, "ssq");
        compare(page.textState, "ready");
    }

    function test_keyboardInTheDrawer() {
        openRules(undefined, 600);
        openDrawer();
        const first = child(page.drawer.contentItem, "rule_way3");
        tryVerify(() => first.activeFocus, 5000, "the drawer gives its first tile the focus");
        keyClick(Qt.Key_Down);
        verify(child(page.drawer.contentItem, "rule_way").activeFocus);
        keyClick(Qt.Key_Down);
        keyClick(Qt.Key_Down);
        const welfare = child(page.drawer.contentItem, "group_福利彩票");
        verify(child(welfare, "expansionHeader").activeFocus);
        keyClick(Qt.Key_Return);
        tryVerify(() => welfare._factor === 1);
        keyClick(Qt.Key_Down);
        keyClick(Qt.Key_Down);
        verify(child(welfare, "rule_ssq").activeFocus);
        keyClick(Qt.Key_Up);
        verify(child(welfare, "rule_3d").activeFocus);
        keyClick(Qt.Key_Return);
        tryCompare(page.drawer, "position", 0);
        compare(page.model.currentKey, "3d");
        tryCompare(page, "textState", "ready");
        // Esc closes the drawer and leaves the page open.
        openDrawer();
        tryVerify(() => child(page.drawer.contentItem, "rule_3d").activeFocus);
        keyClick(Qt.Key_Escape);
        tryCompare(page.drawer, "position", 0);
        compare(page.routePath, "/Rules");
        compare(app.stack.depth, 2);
    }

    function test_missingDocumentKeepsTheListUsable() {
        openRules(Games.IdQlc, 1000);
        tryCompare(page, "textState", "ready");
        page.model.pick("no_such_rules", "无此规则");
        tryCompare(page, "textState", "missing");
        verify(child(page, "missingText").visible);
        compare(page.title, "无此规则");
        mouseClick(laidOut(child(list(), "rule_way")));
        tryCompare(page, "textState", "ready");
    }

    function test_backToTop() {
        app.anchors.fill = undefined;
        app.width = 420;
        app.height = 200;
        Router.push("/Rules", Games.IdKl8);
        tryCompare(app.stack, "busy", false);
        tryCompare(page, "textState", "ready");
        const view = page.textView;
        const button = child(page, "backToTop");
        verify(!button.visible);
        verify(view.contentHeight - view.height >= view.height, "the text is long enough: " + view.contentHeight + " " + view.height);
        view.contentY = view.contentHeight - view.height;
        tryVerify(() => button.visible);
        view.contentY = view.height - 1;
        tryVerify(() => !button.visible, 5000, "hidden again within one visible height");
        view.contentY = view.contentHeight - view.height;
        tryVerify(() => button.visible);
        keyClick(Qt.Key_Home, Qt.ControlModifier);
        // Jumping would leave the top at once; the way up starts where the text was.
        verify(view.contentY > 0, "the way up takes a second");
        tryCompare(view, "contentY", 0, 5000);
        verify(!button.visible);
        view.contentY = view.contentHeight - view.height;
        tryVerify(() => button.visible);
        mouseClick(button);
        tryCompare(view, "contentY", 0, 5000);
    }

    function test_screenshots_data() {
        return [
            { tag: "wide-light", width: 1000, dark: false, drawer: false },
            { tag: "wide-dark", width: 1000, dark: true, drawer: false },
            { tag: "narrow-light", width: 560, dark: false, drawer: true },
            { tag: "narrow-dark", width: 560, dark: true, drawer: true }
        ];
    }

    function test_screenshots(data) {
        Theme.changeDarkMode(data.dark);
        openRules(Games.IdZc14, data.width);
        tryCompare(page, "textState", "ready");
        if (data.drawer)
            openDrawer();
        openGroup("传统足彩");
        openGroup("福利彩票");
        shot("rules-" + data.tag);
        if (data.drawer) {
            page.drawer.close();
            tryCompare(page.drawer, "position", 0);
            shot("rules-" + data.tag + "-text");
        }
    }
}
