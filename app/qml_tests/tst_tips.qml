import QtQuick
import QtQuick.Controls
import QtTest
import Kelto.App
import Kelto.Testing

// The tips and the small tiles: a closed tip stays closed (the flag lives on the server), the
// folding tips, the highlighted text, the link icons; a gallery screenshot in both themes.
TestKit {
    id: test

    name: "Tips"
    width: 900
    height: 1000

    AppRoot {
        id: app
        anchors.fill: parent
    }

    // A tip name of this run only, so that earlier runs' stored flags do not count.
    readonly property string run: "test" + Date.now()

    Component {
        id: tipWidget
        TipWidget {
            width: 400
            Label {
                text: "一条提示"
            }
        }
    }

    Component {
        id: helpTip
        HelpTip {
            width: 400
            markdown: "**帮助**"
        }
    }

    Component {
        id: tipTile
        TipTile {
            width: 400
        }
    }

    Component {
        id: cardTip
        CardTip {
            width: 90
            height: 50
            badge: "今"
        }
    }

    Component {
        id: highlight
        SubstringHighlight {}
    }

    Component {
        id: favicon
        Favicon {}
    }

    Component {
        id: gallery
        Rectangle {
            color: Theme.dark ? "#303030" : "#fafafa"
            anchors.fill: parent
            Column {
                x: 20
                y: 20
                width: 560
                spacing: 10
                TipTile {}
                WarningTip {}
                HelpTip {
                    markdown: "帮助"
                }
                TipPl3 {}
                TipQxc {}
                LabelBox {
                    label: "号码"
                    badge: "今"
                    Row {
                        x: 12
                        spacing: 6
                        BallRed { text: "01" }
                        BallBlue { text: "12" }
                        BallYellow { text: "7" }
                        Ball { text: "中"; diameter: 30; shapeColor: "#4caf50" }
                        BallRectangle { text: "胜"; letterWidth: 30; letterHeight: 21; shapeColor: "#3f51b5" }
                    }
                }
                Row {
                    spacing: 12
                    ActionButton { iconName: "bars"; label: "走势" }
                    InfoWidget { label: "注数"; value: "1,024"; help: "说明" }
                    StepTitle { step: 2; title: "选择号码"; width: 200 }
                }
                SubstringHighlight {
                    source: "双色球走势图 · 双色球遗漏"
                    terms: ["双色球"]
                }
                ListTileError {
                    message: "数据获取失败"
                }
                Row {
                    spacing: 12
                    RoundedLetter { shapeType: 2; letterHeight: 30; text: "3"; shapeColor: "#ff9800"; textColor: "white" }
                    RoundedLetter { shapeType: 3; letterHeight: 30; text: "5"; shapeColor: "#9c27b0"; textColor: "white" }
                    RoundedLetter { shapeType: 4; letterHeight: 30; text: "6"; shapeColor: "#009688"; textColor: "white" }
                    Logo { size: 32 }
                }
            }
            // The corner badge, three times as large.
            CardTip {
                x: 600
                y: 20
                width: 90
                height: 50
                badge: "今"
                scale: 3
                transformOrigin: Item.TopLeft
            }
        }
    }

    function init() {
        Router.go("/");
        tryCompare(app.stack, "depth", 1);
    }

    function cleanup() {
        Theme.changeDarkMode(false);
    }

    function test_closedTipStaysClosed() {
        const name = run + ".button";
        let tip = createTemporaryObject(tipWidget, app, { name: name });
        verify(!tip.shown, "hidden until the stored flag arrives");
        tryVerify(() => tip.shown);
        mouseClick(findChild(tip, "tipClose"));
        verify(!tip.shown);
        tip.destroy();
        tryVerify(() => !Array.from(app.children).includes(tip), 5000, "the tip is gone");
        tip = createTemporaryObject(tipWidget, app, { name: name });
        // Reads of one key are answered in order: this one's answer comes after the tip's.
        TestHooks.readKey("tip." + name);
        idle();
        verify(!tip.shown, "the server keeps it closed");
    }

    function test_sidewaysDragCloses() {
        const tip = createTemporaryObject(tipWidget, app, { name: run + ".drag" });
        tryVerify(() => tip.shown);
        mouseDrag(tip, 50, 10, 300, 0);
        tryVerify(() => !tip.shown);
    }

    function test_tipGoneBeforeTheFlagArrives() {
        const name = run + ".gone";
        TestHooks.resetRequests();
        const tip = createTemporaryObject(tipWidget, app, { name: name });
        const reads = () => TestHooks.targets("/v1/box").filter(t => t.endsWith("user.tip." + name));
        tryVerify(() => reads().length > 0, 5000, "the read goes out");
        compare(reads().length, 1);
        tip.destroy();
        // The reply finds no tip: a read of the same key after it is answered after it, and
        // a write made from that reply would be sent before this read's answer is handled.
        TestHooks.readKey("tip." + name);
        idle();
        compare(reads().length, 2, "the tip's read and the test's");
        compare(TestHooks.sent("/v1/box").filter(t => t.includes("user.tip." + name + " ") && !t.endsWith(" ")),
                [], "nothing was written");
        const again = createTemporaryObject(tipWidget, app, { name: name });
        tryVerify(() => again.shown, 5000, "the flag was left as it was");
    }

    function test_folding() {
        const help = createTemporaryObject(helpTip, app);
        verify(help.folded);
        verify(!findChild(help, "tipBody").visible);
        mouseClick(findChild(help, "tipIcon"));
        verify(!help.folded);
        const tile = createTemporaryObject(tipTile, app);
        verify(!tile.folded);
        findChild(tile, "tipIcon").forceActiveFocus();
        keyClick(Qt.Key_Space);
        verify(tile.folded);
    }

    function test_badgeTextFollowsTheCard_data() {
        return [
            { tag: "light", dark: false, text: "#000000" },
            { tag: "dark", dark: true, text: "#ffffff" }
        ];
    }

    // The corner badge's text colour is bound to the card's colour under the translucent badge.
    function test_badgeTextFollowsTheCard(data) {
        const card = createTemporaryObject(cardTip, app);
        Theme.changeDarkMode(data.dark);
        const badge = findChild(card, "badge");
        verify(badge.visible);
        compare(String(badge.textColor), data.text);
    }

    function test_highlight_data() {
        return [
            { tag: "case", text: "AbcABC", terms: ["bc"], pieces: "A,bc*,A,BC*" },
            { tag: "first term", text: "abc", terms: ["b", "bc"], pieces: "a,b*,c" },
            { tag: "no terms", text: "abc", terms: [], pieces: "abc" },
            { tag: "markup kept as text", text: "<b>x", terms: ["x"], pieces: "<b>,x*" }
        ];
    }

    function test_highlight(data) {
        const h = createTemporaryObject(highlight, app, { source: data.text, terms: data.terms });
        compare(h.spans.map(s => s.text + (s.hit ? "*" : "")).join(","), data.pieces);
        verify(h.text.indexOf("<b>") < 0, "the text's own markup is escaped");
    }

    function test_faviconFallback_data() {
        return [
            { tag: "file address", url: "https://a.cn", icon: "file:///etc/hosts", icon_name: "link", source: "" },
            { tag: "no icon", url: "https://a.cn", icon: "", icon_name: "link", source: "" },
            { tag: "group", url: "", icon: "", icon_name: "games", source: "" }
        ];
    }

    function test_faviconFallback(data) {
        const f = createTemporaryObject(favicon, app, { url: data.url, icon: data.icon });
        compare(f.source, data.source);
        const fallback = findChild(f, "faviconFallback");
        verify(fallback.visible);
        compare(fallback.name, data.icon_name);
    }

    function test_faviconThroughTheServer() {
        // The server answers with no picture, which Qt reports.
        ignoreWarning(new RegExp("Favicon\\.qml:\\d+:\\d+: QML QQuickImage: "));
        const f = createTemporaryObject(favicon, app, { url: "x", icon: "http://127.0.0.1:1/a.png?x=1&y=2" });
        verify(f.source.indexOf("/v1/pic?url=http%3A%2F%2F127.0.0.1%3A1%2Fa.png%3Fx%3D1%26y%3D2") > 0);
        // The picture cannot be fetched: the link icon stays.
        const picture = Array.from(f.children).find(c => c.sourceSize !== undefined);
        tryCompare(picture, "status", Image.Error, 10000, "the picture has failed");
        verify(findChild(f, "faviconFallback").visible);
    }

    // Screenshots only: skipped without a screenshot folder.
    function test_gallery_data() {
        return [
            { tag: "light", dark: false, background: "#fafafa" },
            { tag: "dark", dark: true, background: "#303030" }
        ];
    }

    function test_gallery(data) {
        if (TestHooks.screenshotDir === "")
            skip("KELTO_SCREENSHOT_DIR is not set");
        Theme.changeDarkMode(data.dark);
        const g = createTemporaryObject(gallery, app);
        laidOut(g);
        const image = grabImage(test.Window.contentItem);
        compare(String(image.pixel(5, 5)), String(Qt.color(data.background)), "the gallery's background");
        const path = TestHooks.screenshotDir + "/tips-" + data.tag + ".png";
        image.save(path);
        compare(TestHooks.imageSize(path), Qt.size(test.Window.contentItem.width, test.Window.contentItem.height));
    }
}
