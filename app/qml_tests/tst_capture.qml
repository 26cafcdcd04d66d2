import QtQuick
import QtQuick.Controls
import QtTest
import Kelto.App
import Kelto.Testing

// The chart capture screen on the real server: what it shows, and a whole run of the 七乐彩
// presets into the test's documents folder, with the fixed waits sped up.
TestKit {
    id: test

    name: "Capture"
    width: 1080
    height: 900

    AppRoot {
        id: app
        anchors.fill: parent
    }

    property Item page: app.stack.currentItem

    function open() {
        Router.go("/");
        tryCompare(app.stack, "depth", 1);
        Router.push("/tools_captureScreen");
        tryCompare(app.stack, "busy", false);
        compare(page.routePath, "/tools_captureScreen");
        tryVerify(() => page._laidOut);
    }

    function cleanup() {
        AppClock.speed = 1;
        Router.go("/");
    }

    function test_showsTheButtonsAndHints() {
        open();
        compare(page.title, "Orvelle - 保存图片");
        const labels = [];
        for (const game of [4, 5, 10, 3, 1, 22, 2, 9, 11]) {
            const button = named(page, "game" + game);
            verify(button.enabled);
            labels.push(button.text);
        }
        compare(labels, ["排列3", "排列5", "七星彩", "大乐透", "福彩3D", "快乐8", "双色球", "七乐彩", "15选5"]);
        compare(named(page, "windowButtons").visible, true);
        compare(named(page, "window1080").text, "1080*720");
        compare(named(page, "window360").text, "360*720");
        const hints = named(page, "hints").markdown;
        verify(hints.indexOf("仅支持生成 **Orvelle** 发布用图片。") > 0);
        verify(hints.indexOf("使用手机") < 0);
        compare(named(page, "picture").visible, false);
        compare(named(page, "runBar").visible, false);
        // The start preset is built behind the sheet, as wide as the window.
        const area = page.captureArea;
        compare(area.width, test.width);
        tryVerify(() => page.chart && page.chart.item && page.chart.item.model.hasData, 15000);
        compare(page.chart.item.model.setName, "邻孤传");
    }

    function test_runWritesTheGameFolder() {
        open();
        TestHooks.resetRequests();
        AppClock.speed = 20;
        const seen = [];
        const progress = named(page, "progressText");
        progress.textChanged.connect(() => {
            if (progress.text !== "" && seen.indexOf(progress.text) < 0)
                seen.push(progress.text);
        });
        mouseClick(named(page, "game9"));
        tryCompare(page.model, "busy", true);
        compare(named(page, "game2").enabled, false);
        tryCompare(named(page, "runBar"), "visible", true);
        tryCompare(page.model, "busy", false, 180000, "the run ends");
        compare(seen, ["1 / 6 基本走势", "2 / 6 012路分布", "3 / 6 邻码分布", "4 / 6 孤码分布",
                       "5 / 6 传码分布", "6 / 6 综合数据"]);
        compare(named(page, "runBar").visible, false);
        verify(named(page, "game2").enabled);
        const folder = page.model.folder + "/七乐彩";
        const files = TestHooks.listFiles(folder);
        compare(files, ["01_基本走势.png", "02_012路分布.png", "03_邻码分布.png", "04_孤码分布.png",
                        "05_传码分布.png", "06_综合数据.png"]);
        for (const file of files) {
            compare(TestHooks.imageSize(folder + "/" + file).width, 1080, file);
            // The table itself, not an empty area: cells, balls and texts in many colours.
            verify(TestHooks.imageColorCount(folder + "/" + file) > 20,
                   file + ": " + TestHooks.imageColorCount(folder + "/" + file) + " colours");
        }
        // The first preset is fitted to 54 draws at this width, the third is not fitted.
        const tables = TestHooks.targets("/v1/chart/table");
        verify(tables.some(t => t.indexOf("limit=54&") >= 0), tables.join("\n"));
        compare(TestHooks.imageSize(folder + "/01_基本走势.png").height, 2185);
    }
}
