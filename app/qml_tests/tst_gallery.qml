import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtTest
import Kelto.App
import Kelto.Testing

// The page gallery (scripts/screens): every routed page with its sample argument, in the light
// and the dark theme at 1440 × 900 and 800 × 600, once its model is no longer busy, as
// <route>-<theme>-<size>.png with an index.html that shows them side by side. A page that the
// route table still sends to the placeholder appears once, marked as such. Skipped unless
// $KELTO_GALLERY_DIR names the folder; $KELTO_GALLERY_ONLY, a regular expression, keeps the
// routes it matches. Without the folder, test_textReads checks that the texts of every page read.
TestKit {
    id: test

    name: "Gallery"
    width: 1440
    height: 900

    AppRoot {
        id: app
        anchors.fill: parent
    }

    readonly property var sizes: [[1440, 900], [800, 600]]
    readonly property int busyLimit: 20000
    // Pages without a route, opened as their callers open them: [path, file under qml/, properties].
    readonly property var unrouted: [
        ["/filter/SavedSetsPage", "filter/SavedSetsPage.qml", { game: 4 }],
        ["/filter/DebugPage", "filter/DebugPage.qml", { game: 4, name: "示例" }],
        ["/filter/ReplayPage", "filter/ReplayPage.qml", { game: 1, name: "示例" }]
    ]

    function fileStem(path) {
        return path === "/" ? "home" : path.substring(1).replace(/[^A-Za-z0-9_-]/g, "_");
    }

    function escaped(text) {
        return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");
    }

    // Opens the page of `path` and waits until it is laid out and its model is idle; answers
    // what went wrong, or "".
    function open(path) {
        Router.go("/");
        tryCompare(app.stack, "depth", 1);
        const extra = unrouted.find(u => u[0] === path);
        if (extra)
            Helpers.host.pushPage(Qt.resolvedUrl("../qml/" + extra[1]), extra[2]);
        else if (path !== "/")
            Router.push(path, Router.sampleArgument(path));
        tryCompare(app.stack, "busy", false);
        const page = app.stack.currentItem;
        if (!extra && page.routePath !== path)
            return "opens " + page.routePath;
        if (page.title === "无效界面")
            return "shows the error page";
        const idle = () => page._laidOut !== false && !(page.model && page.model.busy);
        // Polls as tryVerify does, but a page still busy at the limit is reported, not failed.
        for (let waited = 0; !idle() && waited < busyLimit; waited += 50)
            wait(50);
        return idle() ? "" : "still busy after " + busyLimit / 1000 + " s";
    }

    // Whether a busy indicator runs anywhere in the window (pages and popups).
    // With `dots`, the program's own dot spinners (Loading) count too.
    function spinning(dots) {
        const stack = [test.Window.contentItem];
        while (stack.length > 0) {
            const item = stack.pop();
            if (!item.visible)
                continue;
            if ((item.running === true && /BusyIndicator/.test(String(item))) || (dots && /^Loading_QML/.test(String(item))))
                return true;
            for (let i = 0; i < item.children.length; ++i)
                stack.push(item.children[i]);
        }
        return false;
    }

    // Waits until no busy indicator runs and no request has started for a moment; false when
    // that does not come within the limit.
    function settled() {
        let count = -1;
        for (let waited = 0; waited < busyLimit; waited += 300) {
            const now = TestHooks.requestCount();
            if (now === count && !spinning())
                return true;
            count = now;
            wait(300);  // the quiet moment: no request starts in it
        }
        return false;
    }

    // Saves the window at the size as <stem>-<theme>-<w>x<h>.png once the page has settled;
    // answers the file name, "" when the picture is not what was asked for, or "busy" when a
    // busy indicator still ran.
    function capture(dir, stem, dark, size) {
        test.width = size[0];
        test.height = size[1];
        Theme.changeDarkMode(dark);
        mouseMove(app, app.width / 2, 8);  // over the app bar's middle: no hover shows
        laidOut(app);
        wait(400);  // a window for the theme's and the pages' animations, which have no state to wait for
        if (!settled())
            return "busy";
        const file = stem + "-" + (dark ? "dark" : "light") + "-" + size[0] + "x" + size[1] + ".png";
        grabImage(app).save(dir + "/" + file);
        // In device pixels: twice the size at pixel ratio 2 (QT_SCALE_FACTOR=2).
        const written = TestHooks.imageSize(dir + "/" + file);
        const ratio = Screen.devicePixelRatio;
        return written.width === Math.round(size[0] * ratio) && written.height === Math.round(size[1] * ratio) ? file : "";
    }

    // The popups over their pages: [stem, path, a function that opens the popup on the page].
    readonly property var popups: [
        ["chart_drawer", "/", page => page.discover.chartDrawer],
        ["charts_table_v2_drawer", "/charts_table_v2", page => page.drawer],
        ["charts_table_v2_query", "/charts_table_v2", page => page.querySheet]
    ]

    function indexHtml(rows) {
        const head = "<!DOCTYPE html>\n<html lang=\"zh\"><head><meta charset=\"utf-8\"><title>kelto pages</title>\n" +
            "<style>body{font-family:sans-serif;margin:16px}table{border-collapse:collapse}" +
            "td,th{border:1px solid #ccc;padding:6px;vertical-align:top}img{width:360px;display:block}" +
            ".placeholder{background:#fff3e0}.problem{color:#c62828}</style></head><body>\n" +
            "<h1>kelto: every routed page</h1>\n<table><tr><th>route</th>" +
            ["light", "dark"].map(t => sizes.map(s => "<th>" + t + " " + s[0] + "×" + s[1] + "</th>").join("")).join("") +
            "</tr>\n";
        const body = rows.map(r => {
            const cells = r.files.map(f => "<td><a href=\"" + escaped(f) + "\"><img src=\"" + escaped(f) +
                                                   "\" alt=\"" + escaped(f) + "\"></a></td>").join("");
            return "<tr" + (r.placeholder ? " class=\"placeholder\"" : "") + "><td><b>" + escaped(r.path) + "</b><br>" +
                escaped(r.page) + (r.placeholder ? "<br><i>placeholder page</i>" : "") +
                (r.problem ? "<br><span class=\"problem\">" + escaped(r.problem) + "</span>" : "") + "</td>" + cells + "</tr>\n";
        }).join("");
        return head + body + "</table></body></html>\n";
    }

    function cleanup() {
        AppClock.setNow(new Date(NaN));
        Theme.changeDarkMode(false);
        test.width = 1440;
        test.height = 900;
    }

    // The faults the check leaves out: [regular expression over the route, over the fault as it
    // is written ("<type> in <parent's type> <name> "<text>" …"), why]. Every other visible text
    // of every page reads on what is drawn behind it, inside the window and uncut.
    readonly property var readableExceptions: [
        [/./, /^QQuickPlaceholderText /,
         "an empty field's placeholder is the style's hint, faint on purpose so that it is not taken for a value; it goes at the first key"],
        [/^\/test$/, / in ColorCard /,
         "the theme page shows each colour of the scheme with the text colour the scheme pairs with it, as it is"],
        [/^\/tools_captureScreen$/, /^Label in ChartBanner bannerText .* lies outside the window$/,
         "the capture screen builds the picture it saves under the page, at the picture's height: it is not shown"]
    ]

    // Whether `item` or an item above it is disabled: the text of a control that cannot be
    // used may be faint (it says so).
    function disabled(item) {
        for (let i = item; i; i = i.parent) {
            if (i.enabled === false)
                return true;
        }
        return false;
    }

    function shownOpacity(item) {
        let o = 1;
        for (let i = item; i; i = i.parent)
            o *= i.opacity;
        return o;
    }

    // The nearest Flickable above `item` (its content scrolls: cut at the view's edge is fine),
    // or null.
    function flickableOf(item) {
        for (let i = item.parent; i; i = i.parent) {
            if (i.contentItem !== undefined && i.flickableDirection !== undefined)
                return i;
        }
        return null;
    }

    // The nearest item at or above `item` that clips what it holds, short of a Flickable (whose
    // content is cut at the view's edge while it scrolls), or null.
    function clipperOf(item) {
        for (let i = item; i; i = i.parent) {
            if (i.contentItem !== undefined && i.flickableDirection !== undefined)
                return null;
            if (i.clip)
                return i;
        }
        return null;
    }

    // Whether an item above `item` is of the QML type `type`.
    function within(item, type) {
        for (let i = item.parent; i; i = i.parent) {
            if (String(i).replace(/\(.*$/, "").replace(/_QML.*$/, "") === type)
                return true;
        }
        return false;
    }

    // The window rectangle of `item`.
    function boxOf(item, root) {
        const at = item.mapToItem(root, 0, 0);
        return Qt.rect(at.x, at.y, item.width, item.height);
    }

    // Whether `inner` lies wholly in `outer` (rectangles in window coordinates).
    function holds(outer, inner) {
        return inner.x >= outer.x - 0.5 && inner.y >= outer.y - 0.5 && inner.x + inner.width <= outer.x + outer.width + 0.5 &&
            inner.y + inner.height <= outer.y + outer.height + 0.5;
    }

    // The window rectangle of the text that `item` paints: its box, widened to its content
    // where the text is wider and neither elided nor wrapped.
    function paintedRect(item, root) {
        const at = item.mapToItem(root, 0, 0);
        let x = at.x, w = item.width;
        if (item.contentWidth > item.width + 0.5 && item.elide === Text.ElideNone && item.wrapMode === Text.NoWrap) {
            const extra = item.contentWidth - item.width;
            const align = item.effectiveHorizontalAlignment ?? item.horizontalAlignment;
            x -= align === Text.AlignRight ? extra : (align === Text.AlignHCenter ? extra / 2 : 0);
            w = item.contentWidth;
        }
        return Qt.rect(x, at.y, w, Math.max(item.height, Math.min(item.contentHeight, item.height + 1)));
    }

    // The colour the grab shows most behind the text: over a grid of the box and a ring `out` px
    // outside it (inside it for a negative `out`). The ring counts where the box hugs its glyphs
    // (a chip's label): the grid alone would mostly meet the glyphs' own anti-aliased edges.
    function groundOf(image, ratio, rect, out) {
        const counts = {};
        let ground = "", most = 0;
        const look = (x, y) => {
            const px = Math.floor(x * ratio), py = Math.floor(y * ratio);
            if (px < 0 || py < 0 || px >= image.width || py >= image.height)
                return;
            const c = String(image.pixel(px, py));
            counts[c] = (counts[c] ?? 0) + 1;
            if (counts[c] > most) {
                most = counts[c];
                ground = c;
            }
        };
        const nx = Math.min(16, Math.max(2, Math.round(rect.width / 4)));
        const ny = Math.min(6, Math.max(2, Math.round(rect.height / 4)));
        for (let i = 0; i < nx; ++i) {
            const x = rect.x + (i + 0.5) * rect.width / nx;
            for (let j = 0; j < ny; ++j)
                look(x, rect.y + (j + 0.5) * rect.height / ny);
            look(x, rect.y - out);
            look(x, rect.y + rect.height + out);
        }
        for (let j = 0; j < ny; ++j) {
            look(rect.x - out, rect.y + (j + 0.5) * rect.height / ny);
            look(rect.x + rect.width + out, rect.y + (j + 0.5) * rect.height / ny);
        }
        return ground === "" ? null : Qt.color(ground);
    }

    // `top` (with its alpha times `opacity`) painted over the opaque `under`.
    function over(top, under, opacity) {
        const a = top.a * opacity;
        return Qt.rgba(top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a), top.b * a + under.b * (1 - a), 1);
    }

    // The faults of the page on screen: text that does not read on what is drawn behind it
    // (4.5:1, or 3:1 from 18 px), text outside the window, text cut by the item that clips it;
    // `image` is the window's grab.
    function textFaults(path, image) {
        const root = test.Window.contentItem;
        const ratio = image.width / root.width;
        const faults = [];
        const stack = [root];
        while (stack.length > 0) {
            const item = stack.pop();
            if (!item.visible || item.opacity === 0)
                continue;
            for (let i = 0; i < item.children.length; ++i)
                stack.push(item.children[i]);
            if (typeof item.text !== "string" || item.color === undefined || item.font === undefined ||
                    item.contentWidth === undefined || item.width <= 0 || item.height <= 0)
                continue;
            const text = item.text.replace(/<[^>]*>/g, "").trim();
            if (!/[0-9A-Za-z\u4e00-\u9fff]/.test(text) || disabled(item))
                continue;
            const kind = i => String(i).replace(/\(.*$/, "").replace(/_QML.*$/, "");
            const name = kind(item) + " in " + kind(item.parent) + (item.objectName !== "" ? " " + item.objectName : "") +
                " \"" + text.substring(0, 24) + "\"" + (within(item, "AppBar") ? " in the app bar" : "");
            const fault = what => {
                if (!readableExceptions.some(e => e[0].test(path) && e[1].test(name + " " + what)))
                    faults.push(path + ": " + name + " " + what);
            };
            const rect = paintedRect(item, root);
            const window = Qt.rect(0, 0, root.width, root.height);
            const view = flickableOf(item);
            const scrolled = view !== null;
            if (!scrolled && !holds(window, rect)) {
                fault("lies outside the window");
                continue;
            }
            const clipper = clipperOf(item);
            if (clipper && !holds(boxOf(clipper, root), rect))
                fault("is cut by the item that clips it");
            // Text that its view has scrolled partly out of sight is read once it is scrolled to:
            // what the grab shows of it is a sliver over the view's edge.
            if (!holds(window, rect) || (scrolled && !holds(boxOf(view, root), rect)))
                continue;
            // A label with a background of its own paints it over its box: the ring lies inside.
            const ground = groundOf(image, ratio, rect, item.background ? -1 : 2);
            if (!ground)
                continue;
            const size = item.fontInfo ? item.fontInfo.pixelSize : item.font.pixelSize;
            const wanted = size >= 18 ? 3 : 4.5;
            const shown = over(item.color, ground, shownOpacity(item));
            const got = contrast(shown, ground);
            if (got < wanted - 0.05)
                fault(got.toFixed(2) + ":1 (" + item.color + " on " + ground + ")");
        }
        return faults;
    }

    // The pages that draw with colours of their own (charts, tables, balls, odds), not only the
    // theme's: checked in the light theme too.
    readonly property var ownColours: [/^\/charts/, /^\/tools_(dltRowCol|Kl8Hot|kl8Jn)$/, /^\/lot_3d_hz_table$/,
        /analysis|hit/i, /jczq|dc|zc|sfc/i]

    // The time the pages are checked at (AppClock): a Tuesday afternoon, China time, after the
    // newest draw of data/draws, so that the pages that read the clock (the draws' age, the
    // football sales) show the same at every run.
    readonly property date checkedAt: new Date("2026-11-03T14:00:00+08:00")

    // Whether a polish pass is pending on `item` or an item under it (a layout still to place).
    function polishing(item) {
        const stack = [item];
        while (stack.length > 0) {
            const it = stack.pop();
            if (!it.visible)
                continue;
            if (isPolishScheduled(it))
                return true;
            for (let i = 0; i < it.children.length; ++i)
                stack.push(it.children[i]);
        }
        return false;
    }

    // Waits until the window stands still and answers its grab, or null when it does not within
    // the limit: no request started, no busy indicator or spinner running, nothing left to lay
    // out, and three grabs in a row alike (a transition, a theme's fade or a highlight still
    // running changes the pixels from one look to the next).
    function stillGrab() {
        const root = test.Window.contentItem;
        let last = null, alike = 0, count = -1;
        for (let waited = 0; waited < busyLimit; waited += 50) {
            const now = TestHooks.requestCount();
            if (now !== count || spinning(true) || polishing(root)) {
                last = null;
                alike = 0;
            } else {
                const image = grabImage(root);
                alike = last !== null && image.equals(last) ? alike + 1 : 0;
                last = image;
                if (alike >= 2)
                    return image;
            }
            count = now;
            wait(50);
        }
        return null;
    }

    // Every page in the dark theme at the small size: each visible text reads on what is drawn
    // behind it, lies inside the window and is not cut by the item that clips it; the pages with
    // colours of their own in the light theme too. $KELTO_GALLERY_ONLY keeps the routes it
    // matches; with $KELTO_SCREENSHOT_DIR the pages with faults are saved there as
    // reads-<route>-<theme>.png.
    function test_textReads() {
        if (TestHooks.galleryDir() !== "")
            skip("the gallery run draws the pages");
        const only = new RegExp(TestHooks.galleryOnly() === "" ? "." : TestHooks.galleryOnly());
        const paths = Router.paths().filter(p => !Router.resolve(p, Router.sampleArgument(p)).url.endsWith("/PlaceholderPage.qml"))
            .concat(unrouted.map(u => u[0])).filter(p => only.test(p));
        const runs = [{ dark: true, paths: paths }, { dark: false, paths: paths.filter(p => ownColours.some(r => r.test(p))) }];
        AppClock.setNow(checkedAt);
        test.width = sizes[1][0];
        test.height = sizes[1][1];
        const faults = [];
        // One line each: the failure message is cut short.
        const report = f => {
            console.log(f);
            faults.push(f);
        };
        for (const run of runs) {
            Theme.changeDarkMode(run.dark);
            for (const path of run.paths) {
                const problem = open(path);
                if (problem !== "") {
                    report(path + ": " + problem);
                    continue;
                }
                mouseMove(app, app.width / 2, 8);
                // A spinner shown as a sample turns for ever: the page would never stand still.
                for (const sample of all(app, "sampleSpinner"))
                    sample.visible = false;
                const image = stillGrab();
                if (!image) {
                    report(path + ": the page did not come to rest");
                    continue;
                }
                const found = textFaults(path, image).map(f => (run.dark ? "dark " : "light ") + f);
                found.forEach(report);
                if (found.length > 0 && TestHooks.screenshotDir !== "")
                    image.save(TestHooks.screenshotDir + "/reads-" + fileStem(path) + "-" + (run.dark ? "dark" : "light") + ".png");
            }
        }
        verify(faults.length === 0, faults.length + " texts do not read, lie outside the window or are cut (listed above)");
    }

    // A dark card at the window's right edge with one text of each fault beside one that reads.
    Component {
        id: faultsCard
        Rectangle {
            x: test.width - 200
            y: 100
            z: 1000
            width: 200
            height: 120
            color: "#303030"
            Item {
                x: 8
                y: 8
                width: 40
                height: 20
                clip: true
                Text {
                    objectName: "cutText"
                    text: "一行放不下的文字"
                    color: "white"
                    font.pixelSize: 14
                }
            }
            Text {
                objectName: "faintText"
                x: 8
                y: 40
                text: "浅色文字"
                color: "#5a5a5a"
                font.pixelSize: 14
            }
            Text {
                objectName: "outsideText"
                x: 150
                y: 70
                text: "伸出窗口的文字"
                color: "white"
                font.pixelSize: 14
            }
            Text {
                objectName: "fineText"
                x: 8
                y: 70
                text: "清楚"
                color: "white"
                font.pixelSize: 14
            }
        }
    }

    // The check itself: it names the cut, the faint and the outlying text, and not the one that
    // reads.
    function test_textFaultsFound() {
        createTemporaryObject(faultsCard, app);
        const image = stillGrab();
        verify(image, "the window stands still");
        const found = textFaults("/card", image).filter(f => /(cut|faint|outside|fine)Text/.test(f));
        compare(found.length, 3, found.join("\n"));
        verify(found.some(f => / cutText .* is cut by the item that clips it$/.test(f)), "cut");
        verify(found.some(f => / faintText .* [0-9.]+:1 \(#5a5a5a on #303030\)$/.test(f)), "faint");
        verify(found.some(f => / outsideText .* lies outside the window$/.test(f)), "outside");
    }

    function test_everyPage() {
        const dir = TestHooks.galleryDir();
        if (dir === "")
            skip("KELTO_GALLERY_DIR is not set");
        const routed = [], placeholders = [];
        for (const path of Router.paths()) {
            const target = Router.resolve(path, Router.sampleArgument(path));
            const row = { path: path, page: target.page, placeholder: target.url.endsWith("/PlaceholderPage.qml"), files: [] };
            (row.placeholder ? placeholders : routed).push(row);
        }
        for (const u of unrouted)
            routed.push({ path: u[0], page: u[1], placeholder: false, files: [] });
        for (const p of popups)
            routed.push({ path: p[1], stem: p[0], page: p[0], placeholder: false, files: [], popup: p[2] });
        const only = TestHooks.galleryOnly() === "" ? null : new RegExp(TestHooks.galleryOnly());
        const rows = routed.concat(placeholders).filter(r => !only || only.test(r.path) || (r.stem && only.test(r.stem)));
        const problems = [];
        for (const row of rows) {
            row.problem = open(row.path);
            if (row.popup && !row.problem) {
                const popup = row.popup(app.stack.currentItem);
                popup.open();
                tryCompare(popup, "opened", true);
            }
            const variants = [];
            for (const dark of row.placeholder ? [false] : [false, true]) {
                for (const size of row.placeholder ? [sizes[0]] : sizes)
                    variants.push({ dark: dark, size: size });
            }
            for (const v of variants) {
                const file = capture(dir, row.stem ?? fileStem(row.path), v.dark, v.size);
                if (file === "" || file === "busy")
                    row.problem = (row.problem ? row.problem + "; " : "") +
                        (file === "" ? "a picture was not written" : "a busy indicator ran at grab time");
                else
                    row.files.push(file);
            }
            if (row.popup)
                row.popup(app.stack.currentItem).close();
            Theme.changeDarkMode(false);
            test.width = 1440;
            test.height = 900;
            if (row.problem)
                problems.push(row.path + ": " + row.problem);
            verify(TestHooks.writeFile(dir + "/index.html", indexHtml(rows.filter(r => r.files.length > 0))));
        }
        compare(problems, [], "every page opened, settled and was pictured");
    }
}
