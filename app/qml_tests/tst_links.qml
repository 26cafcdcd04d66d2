import QtQuick
import QtQuick.Controls
import QtTest
import Kelto.App
import Kelto.Testing

// The help links ("/tools_HelpLinks") and the site links ("/tools_SiteLinks") on documents
// laid in the real server's game-0 document cache, and the expanding card of the site
// groups; with screenshots in both themes.
TestKit {
    id: test

    name: "Links"
    width: 900
    height: 1000

    AppRoot {
        id: app
        anchors.fill: parent
    }

    property Item page: app.stack.currentItem

    readonly property var sites: [
        { t: "福利彩票", u: "fc", c: [
            { t: "A站", u: "https://a.example.cn/" }, { t: "B站", u: "https://b.example.cn/" },
            { t: "地方", u: "-" }, { t: "C站", u: "https://c.example.cn/" },
            { t: "D站", u: "https://d.example.cn/" }] },
        { t: "体育彩票", u: "tc", c: [
            { t: "开奖", u: "-" }, { t: "E站", u: "https://e.example.cn/" }] },
        { t: "资讯站", u: "https://news.example.cn/", c: [{ t: "隐藏", u: "https://x.example.cn/" }] },
        { t: "本机文件", u: "file:///etc/passwd" }
    ]

    function init() {
        app.anchors.fill = test;
        Router.go("/");
        tryCompare(app.stack, "depth", 1);
        TestHooks.resetOpenedUrls();
    }

    function cleanup() {
        Theme.changeDarkMode(false);
    }

    function cleanupTestCase() {
        TestHooks.putDocument("help.s", "");
        TestHooks.putDocument("links.s", "");
    }

    function open(path) {
        Router.push(path);
        tryCompare(app.stack, "busy", false);
        compare(page.routePath, path);
        tryVerify(() => page._laidOut);  // the page's first request starts then
        tryVerify(() => !page.model.busy);
    }

    function child(item, name) {
        const c = findChild(item, name);
        verify(c, name);
        return c;
    }

    function openCard(card) {
        if (!card.expanded) {
            mouseClick(laidOut(child(card, "expansionHeader")));
            tryVerify(() => card.expanded, 5000, "the click opens the card");
        }
        tryVerify(() => card._t === 1, 5000, "the card has opened");
        laidOut(card);
    }

    function test_helpLinksByWeight() {
        TestHooks.putDocument("help.s", JSON.stringify([
            { w: 3, u: "https://help.example.cn/3", c: "第三篇", t: "2024-05-06T08:00:00+08:00" },
            { w: 1, u: "https://help.example.cn/1", c: "第一篇", t: "2023-01-02T10:00:00+08:00" },
            { w: 2, u: "https://help.example.cn/2", c: "第二篇" }
        ]));
        open("/tools_HelpLinks");
        compare(page.title, "Vantrel教程");
        const rows = all(page.links, "help0").concat(all(page.links, "help1"), all(page.links, "help2"));
        compare(texts(rows), "第一篇 第二篇 第三篇");
        compare(rows[0].subtitle, "2023-01-02");
        compare(rows[1].subtitle, "", "no date, no subtitle");
        compare(rows[2].subtitle, "2024-05-06");
        verify(child(page, "warningTip").visible);
        // The rows came with the reply: placed in the next layout pass.
        laidOut(rows[2]);
        laidOut(child(page, "warningTip"));
        verify(child(page, "warningTip").mapToItem(page, 0, 0).y > rows[2].mapToItem(page, 0, 0).y);
        mouseClick(laidOut(rows[1]));
        tryCompare(TestHooks, "openedUrls", ["https://help.example.cn/2"]);
        if (TestHooks.screenshotDir !== "") {
            shot("help-links-light");
            Theme.changeDarkMode(true);
            shot("help-links-dark");
        }
    }

    function test_undecodableHelpListStaysEmpty() {
        TestHooks.putDocument("help.s", JSON.stringify([{ w: 1, c: "无地址" }]));
        open("/tools_HelpLinks");
        compare(page.model.entries.length, 0);
        verify(!findChild(page.links, "help0"));
        verify(child(page, "warningTip").visible);
    }

    // No entries: "暂无" above the responsible-gaming tip, on both pages.
    function test_emptyListsSaySo_data() {
        return [
            { tag: "tutorials, no document", path: "/tools_HelpLinks", key: "help.s", doc: "" },
            { tag: "tutorials, empty list", path: "/tools_HelpLinks", key: "help.s", doc: "[]" },
            { tag: "sites, no document", path: "/tools_SiteLinks", key: "links.s", doc: "" },
            { tag: "sites, empty list", path: "/tools_SiteLinks", key: "links.s", doc: "[]" }
        ];
    }

    function test_emptyListsSaySo(data) {
        TestHooks.putDocument(data.key, data.doc);
        open(data.path);
        compare(page.model.entries.length, 0);
        const none = child(page, "noLinks");
        verify(none.visible);
        compare(none.text, "暂无");
        verify(!page.links.visible);
        verify(child(page, "warningTip").visible);
        const tip = child(page, "warningTip");
        tryVerify(() => tip.mapToItem(page, 0, 0).y > none.mapToItem(page, 0, 0).y, 5000, "the tip under 暂无");
        Router.pop();
        tryCompare(app.stack, "depth", 1);
    }

    function test_siteLinks() {
        TestHooks.putDocument("links.s", JSON.stringify(sites));
        open("/tools_SiteLinks");
        compare(page.title, "专业彩站");
        compare(child(page, "makerSite").visible, AppInfo.contactWebUrl !== "",
                "the maker's site button shows only when the build names one");
        const fc = child(child(page.links, "site0"), "groupCard");
        const tc = child(child(page.links, "site1"), "groupCard");
        verify(!fc.expanded && !tc.expanded, "closed at first");
        verify(!findChild(fc, "groupBody"), "no rows while closed");
        openCard(fc);
        const top = all(child(fc, "topWrap"), "topLink");
        compare(texts(top), "A站 B站");
        for (const b of top)
            verify(child(b, "groupLogo").visible);
        const rows = all(fc, "groupRow");
        compare(rows.length, 1);
        compare(child(rows[0], "rowHeading").text, "地方");
        const rowLinks = all(rows[0], "rowLink");
        compare(texts(rowLinks), "C站 D站");
        verify(!child(rowLinks[0], "groupLogo").visible, "row buttons are plain text");
        for (const b of top.concat(rowLinks))
            verify(b.width >= 45 && b.height >= 36, b.text + " " + b.width + "×" + b.height);
        openCard(tc);
        compare(all(child(tc, "topWrap"), "topLink").length, 0, "a first heading leaves the top empty");
        compare(child(tc, "topWrap").implicitHeight, 0);
        compare(texts(all(tc, "rowLink")), "E站");
        // A plain site is one row; its "c" links are not shown.
        const plain = child(child(page.links, "site2"), "siteRow");
        compare(plain.text, "资讯站");
        verify(!findChild(child(page.links, "site2"), "rowLink"));
        mouseClick(rowLinks[1]);
        mouseClick(plain);
        tryCompare(TestHooks, "openedUrls", ["https://d.example.cn/", "https://news.example.cn/"]);
        // A file: address opens nothing.
        const spy = createTemporaryObject(spyComponent, test, { target: page.links });
        mouseClick(child(child(page.links, "site3"), "siteRow"));
        compare(spy.count, 1);
        compare(spy.signalArguments[0][0], "file:///etc/passwd");
        compare(spy.signalArguments[0][1], false);
        compare(TestHooks.openedUrls.length, 2);
    }

    Component {
        id: spyComponent
        SignalSpy {
            signalName: "linkOpened"
        }
    }

    function test_noSitesStored() {
        TestHooks.putDocument("links.s", "");
        open("/tools_SiteLinks");
        compare(page.model.entries.length, 0);
        verify(!findChild(page.links, "site0"));
        compare(page.links.height, 0);
        verify(child(page, "warningTip").visible);
    }

    function test_siteLinkScreenshots_data() {
        return [
            { tag: "wide-light", width: 900, dark: false },
            { tag: "wide-dark", width: 900, dark: true },
            { tag: "narrow-light", width: 420, dark: false },
            { tag: "narrow-dark", width: 420, dark: true }
        ];
    }

    function test_siteLinkScreenshots(data) {
        if (TestHooks.screenshotDir === "")
            skip("no screenshot folder");
        TestHooks.putDocument("links.s", JSON.stringify(sites));
        Theme.changeDarkMode(data.dark);
        app.anchors.fill = undefined;
        app.width = data.width;
        app.height = test.height;
        open("/tools_SiteLinks");
        openCard(child(child(page.links, "site0"), "groupCard"));
        shot("site-links-" + data.tag);
    }

    // The card on a stand-in page, with its page memory.
    Component {
        id: cardPage
        Item {
            property var pageStorage: ({})
            property alias card: card
            width: 400
            height: 300
            ExpansionTileCard {
                id: card
                title: "分组"
                storageKey: "g0"
                content: Component {
                    Column {
                        objectName: "cardRows"
                        Repeater {
                            model: 3
                            Label {
                                text: "行"
                                height: 30
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: rememberedCard
        Item {
            property var pageStorage: ({ g0: true })
            property alias card: card
            width: 400
            height: 300
            ExpansionTileCard {
                id: card
                title: "分组"
                storageKey: "g0"
                content: Component {
                    Item {
                        height: 90
                    }
                }
            }
        }
    }

    function test_cardTwoClicksLeaveItClosed() {
        const holder = createTemporaryObject(cardPage, app);
        const card = holder.card;
        const header = child(card, "expansionHeader");
        // The second click lands while the card opens: the opening is slowed down until then.
        card.runTime = 600000;
        mouseClick(header);
        tryVerify(() => card._t > 0, 5000, "opening");
        verify(card._t < 1, "opening");
        card.runTime = 200;
        verify(findChild(card, "cardRows"), "the rows are built while it opens");
        mouseClick(header);
        verify(!card.expanded);
        compare(holder.pageStorage.g0, false);
        tryVerify(() => card._t === 0);
        tryVerify(() => !findChild(card, "cardRows"), 5000, "the rows are dropped once closed");
        compare(child(card, "tileBody").height, 0);
    }

    function test_cardOpenOnItsPageComesBackOpen() {
        const holder = createTemporaryObject(rememberedCard, app);
        const card = holder.card;
        verify(card.expanded);
        compare(card._t, 1, "no animation on the way back");
        compare(child(card, "tileBody").height, 90);
        compare(card.implicitHeight, child(card, "tileCard").height + 6);
    }

    function test_cardFollowsTheTheme() {
        const holder = createTemporaryObject(cardPage, app);
        const card = holder.card;
        const header = child(card, "expansionHeader");
        const closedColor = Qt.color(card.cardColor);
        mouseClick(header);
        tryVerify(() => card._t === 1);
        compare(Qt.color(child(card, "tileCard").color), Qt.color("#ffffff"));
        compare(Qt.color(child(card, "tileTitle").color), Qt.color(Theme.accent));
        verify(closedColor.toString() !== "#ffffff", "the closed card is on the canvas colour");
        Theme.changeDarkMode(true);
        compare(Qt.color(child(card, "tileCard").color), Qt.color("#424242"));
        compare(Qt.color(child(card, "tileTitle").color), Qt.color(Theme.accent));
        compare(Qt.color(child(card, "tileArrow").color), Qt.color(Theme.accent));
        Theme.changeDarkMode(false);
        compare(Qt.color(child(card, "tileCard").color), Qt.color("#ffffff"));
    }
}
