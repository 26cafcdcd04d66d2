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
// routes it matches.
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
    function spinning() {
        const stack = [test.Window.contentItem];
        while (stack.length > 0) {
            const item = stack.pop();
            if (!item.visible)
                continue;
            if (item.running === true && /BusyIndicator/.test(String(item)))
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
        Theme.changeDarkMode(false);
        test.width = 1440;
        test.height = 900;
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
