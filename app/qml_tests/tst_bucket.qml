import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Kelto.App
import Kelto.Testing

// The code basket panel of 排列3 (game 4) in a window of its own, on the real server over the
// 排列三 history: imports, the sorts with undo and redo, the viewer's paging, saving, merging
// and saving by bet count, new, renamed and swiped baskets, the refused inputs, a server that
// goes away, and screenshots in both themes.
TestKit {
    id: test

    name: "Bucket"
    width: 1000
    height: 800

    AppRoot {
        id: app
        anchors.fill: parent
    }

    // The 30 latest draws of 排列三, 2026187 to 2026216, in issue order.
    readonly property var draws: ["086", "607", "950", "554", "069", "306", "180", "701", "595",
        "726", "473", "719", "305", "077", "862", "961", "135", "674", "806", "709", "866", "471",
        "982", "094", "515", "839", "740", "014", "927", "953"]

    Component {
        id: holder

        Page {
            id: page
            property alias bucket: bucket
            property alias controller: controller
            property var messages: []

            BucketController {
                id: controller
                lot: 4
                onMessage: text => page.messages = page.messages.concat([text])
            }

            Bucket {
                id: bucket
                anchors.fill: parent
                controller: controller
                focus: true
            }
        }
    }

    property Item page: null
    property Item bucket: page ? page.bucket : null
    property BucketController controller: page ? page.controller : null

    SignalSpy {
        id: savedSpy
        signalName: "savedFiles"
    }

    function init() {
        app.snackBar.dismiss();
        TestHooks.resetSettings();
        tryVerify(() => !TestHooks.busy);
        page = app.stack.push(holder, {}, StackView.Immediate);
        tryVerify(() => bucket.model.controller !== null && !bucket.model.busy);
        bucket.model.emptyFile();
        tryCompare(bucket.model, "count", 0);
        tryVerify(() => !bucket.model.busy);
        TestHooks.resetRequests();
    }

    function cleanup() {
        verify(TestHooks.startServer());
        app.stack.pop(null, StackView.Immediate);
        page = null;
        test.width = 1000;
        test.height = 800;
        const window = test.Window.window;
        window.width = test.width;
        window.height = test.height;
        Theme.changeDarkMode(false);
    }

    function snackText() {
        return app.snackBar.visible && app.snackBar.contentItem.item ? app.snackBar.contentItem.item.text : "";
    }

    function lastMessage() {
        return page.messages.length > 0 ? page.messages[page.messages.length - 1] : "";
    }

    function writeCodes(name, codes) {
        const path = TestHooks.scratchDir() + "/" + name;
        verify(TestHooks.writeFile(path, codes.join("\n") + "\n"), path);
        return path;
    }

    // Imports the 30 draws as "pls30" and waits for its first page.
    function importDraws() {
        bucket.controller.openFile(writeCodes("pls30.txt", draws));
        tryCompare(bucket.model, "count", 1);
        tryVerify(() => codes()[0] === "086");
    }

    function row(i) {
        return findChild(bucket, "basket" + i);
    }

    function rowText(i, part) {
        return findChild(row(i), part).text;
    }

    function viewer() {
        return bucket.viewer;
    }

    // The codes of the shown page, in order.
    function codes() {
        const v = viewer();
        if (!v || v.model.loading)
            return [];
        const out = [];
        for (let i = 0; i < v.model.rowCount; ++i)
            out.push(v.model.rows.data(v.model.rows.index(i, 0), 258));
        return out;
    }

    function waitIdle() {
        tryVerify(() => !bucket.model.busy && viewer() && !viewer().model.loading);
    }

    function test_importSortUndoRedo() {
        importDraws();
        compare(rowText(0, "title"), "1. pls30");
        verify(!findChild(row(0), "title").truncated);
        compare(rowText(0, "count"), "30 行");
        tryVerify(() => findChild(viewer(), "caption") && findChild(viewer(), "caption").plain === "第1~10 行 (共 30 行)");
        bucket.runTool("code/sort/asc");
        tryVerify(() => row(0) && rowText(0, "count") === "30 行「100.00%」");
        tryVerify(() => codes()[0] === "014");
        findChild(viewer(), "pager").pageTo(20);
        tryVerify(() => codes().length === 10 && codes()[9] === "982");
        bucket.undo();
        tryVerify(() => codes()[0] === "086");
        compare(rowText(0, "count"), "30 行");
        bucket.redo();
        tryVerify(() => codes()[0] === "014");
    }

    // "清空" asks first: Cancel keeps the baskets, OK empties them.
    function test_clearAllAsksFirst() {
        importDraws();
        for (const button of ["cancelButton", "okButton"]) {
            mouseClick(named(bucket, "clearAll"));
            clickPopupButton(button);
            tryVerify(() => !bucket.model.busy);
            compare(bucket.model.count, button === "okButton" ? 0 : 1, button);
        }
    }

    function test_pageSizeKeepsTheFirstRow() {
        importDraws();
        const v = viewer();
        findChild(v, "pager").pageTo(20);
        tryVerify(() => v.model.offset === 20 && codes()[0] === draws[20]);
        v.model.onRowsPerPageChanged(50);
        tryVerify(() => !v.model.loading && v.model.rowCount === 10);
        compare(v.model.offset, 20);
        compare(v.model.rowsPerPage, 50);
        // The reset rows' delegates may come at the view's next layout pass.
        let row = null;
        tryVerify(() => (row = v.view.itemAtIndex(0)) !== null, 5000, "the first row is made");
        compare(findChild(row, "number").text, "21");
        compare(codes()[0], draws[20]);
    }

    function test_saveWritesTheSetInOrder() {
        importDraws();
        bucket.runTool("code.save");
        tryVerify(() => snackText().startsWith("💡 文件保存完毕!\n"));
        const path = snackText().split("\n")[1];
        const month = Qt.formatDate(new Date(), "yyyy-MM");
        const folder = Settings.filesDirectory + "/过滤结果/" + month + "/";
        verify(path.startsWith(folder), path);
        verify(/^排列3_\d+_Orvelle_pls30_\d{14}_30行\.txt$/.test(path.substring(folder.length)), path);
        compare(TestHooks.readFile(path).trim().split("\n"), draws);
    }

    function test_mergeThenSaveByBetCount() {
        importDraws();
        bucket.runTool("code/merge");
        tryVerify(() => !bucket.model.busy && row(0) && rowText(0, "count") !== "30 行");
        waitIdle();
        savedSpy.target = bucket.model;
        savedSpy.clear();
        bucket.runTool("code/merge/save");
        savedSpy.wait(10000);
        const lines = savedSpy.signalArguments[0][0];
        verify(lines.length > 0);
        const prefix = Settings.filesDirectory + "/单式合并/" + Qt.formatDate(new Date(), "yyyy-MM") + "/";
        for (const line of lines) {
            verify(line.startsWith(prefix), line);
            verify(/^排列3_.*_pls30_\d{14}_\d+注_\d+行\.txt$/.test(line.substring(prefix.length)), line);
            verify(TestHooks.readFile(line).length > 0, line);
        }
        tryVerify(() => inOverlay(item => item.text === "保存完毕") !== null);
        verify(inOverlay(item => item.text === lines.join("\n")) !== null);
        mouseClick(inOverlay(item => item.objectName === "closeButton"));
    }

    function test_swipeDeletesAndSelectsTheLast() {
        for (let i = 0; i < 3; ++i) {
            bucket.addBasket();
            tryCompare(bucket.model, "count", i + 1);
            tryVerify(() => !bucket.model.busy);
        }
        mouseClick(row(0));
        tryCompare(bucket.model, "selectedKey", bucket.model.items.data(bucket.model.items.index(0, 0), 257));
        const last = bucket.model.items.data(bucket.model.items.index(2, 0), 257);
        // From the trailing edge towards the start, as a hand drags: step by step, once the
        // row is placed where the new rows leave it.
        const r = row(0);
        swipe(r, r.width - 10, r.width / 10 - 10, r.height / 2);
        tryCompare(bucket.model, "count", 2, 5000, "the swipe removed the step");
        compare(bucket.model.selectedKey, last);
    }

    function test_newTwiceGivesTwoEmptyBaskets() {
        bucket.addBasket();
        tryCompare(bucket.model, "count", 1);
        tryVerify(() => !bucket.model.busy);
        bucket.addBasket();
        tryCompare(bucket.model, "count", 2);
        tryVerify(() => !bucket.model.busy);
        for (const i of [0, 1]) {
            compare(rowText(i, "title"), (i + 1) + ". 未命名");
            compare(rowText(i, "count"), "0 行");
        }
        verify(!row(0).selected && row(1).selected);
    }

    function test_renameAndMenu() {
        bucket.addBasket();
        tryCompare(bucket.model, "count", 1);
        tryVerify(() => !bucket.model.busy);
        bucket.renameBasket(bucket.model.selectedKey, "未命名");
        tryVerify(() => inOverlay(item => item.objectName === "textField") !== null);
        const field = inOverlay(item => item.objectName === "textField");
        compare(field.text, "未命名");
        field.text = "甲";
        keyClick(Qt.Key_Return);
        tryVerify(() => row(0) && rowText(0, "title") === "1. 甲");
        // An empty caption is sent as such and reads 未命名.
        bucket.controller.rename(bucket.model.selectedKey, "");
        tryVerify(() => row(0) && rowText(0, "title") === "1. 未命名");
    }

    // The panel's keys: Ctrl+Z and Ctrl+Y step through the history, Ctrl+C copies the whole set
    // in set order, Ctrl+V pastes it as a new step of the selected basket.
    function test_keys() {
        importDraws();
        bucket.runTool("code/sort/asc");
        tryVerify(() => codes()[0] === "014");
        bucket.forceActiveFocus();
        keyClick(Qt.Key_Z, Qt.ControlModifier);
        tryVerify(() => codes()[0] === "086");
        keyClick(Qt.Key_Y, Qt.ControlModifier);
        tryVerify(() => codes()[0] === "014");
        waitIdle();
        Platform.setClipboardText("");
        keyClick(Qt.Key_C, Qt.ControlModifier);
        tryVerify(() => Platform.clipboardText() !== "");
        compare(Platform.clipboardText().split("\n"), draws.slice().sort());
        tryVerify(() => snackText() === "复制完毕!");
        Platform.setClipboardText(draws.join("\n"));
        keyClick(Qt.Key_V, Qt.ControlModifier);
        tryVerify(() => rowText(0, "count") === "30 行" && codes()[0] === "086");
        compare(bucket.model.count, 1);
        bucket.undo();
        tryVerify(() => rowText(0, "count") === "30 行「100.00%」" && codes()[0] === "014");
    }

    // The right-click menu renames and deletes; neither gives the shown set a new viewer.
    function test_contextMenu() {
        importDraws();
        bucket.addBasket();
        tryCompare(bucket.model, "count", 2);
        tryVerify(() => !bucket.model.busy);
        mouseClick(row(0));
        tryVerify(() => codes()[0] === "086");
        findChild(viewer(), "pager").pageTo(10);
        tryVerify(() => codes()[0] === draws[10]);
        const shown = viewer();
        mouseClick(row(1), 20, row(1).height / 2, Qt.RightButton);
        tryVerify(() => inOverlay(item => item.text === "重命名") !== null);
        mouseClick(inOverlay(item => item.text === "重命名"));
        tryVerify(() => inOverlay(item => item.objectName === "textField") !== null);
        const field = inOverlay(item => item.objectName === "textField");
        compare(field.text, "未命名");
        field.text = "乙";
        keyClick(Qt.Key_Return);
        tryVerify(() => rowText(1, "title") === "2. 乙");
        mouseClick(row(1), 20, row(1).height / 2, Qt.RightButton);
        tryVerify(() => inOverlay(item => item.text === "删除") !== null);
        mouseClick(inOverlay(item => item.text === "删除"));
        tryCompare(bucket.model, "count", 1);
        compare(rowText(0, "title"), "1. pls30");
        verify(viewer() === shown);
        compare(shown.model.offset, 10);
        compare(codes()[0], draws[10]);
    }

    // Both menus open in the theme of the moment.
    function test_menusFollowTheTheme() {
        importDraws();
        Theme.changeDarkMode(true);
        findChild(bucket, "tools").clicked();
        const tools = findChild(bucket, "toolMenu");
        tryVerify(() => tools.opened);
        compare(tools.Material.theme, Material.Dark);
        tools.close();
        mouseClick(row(0), 20, row(0).height / 2, Qt.RightButton);
        const menu = findChild(row(0), "rowMenu");
        tryVerify(() => menu.opened);
        compare(menu.Material.theme, Material.Dark);
        menu.close();
    }

    // A naming switch turned off is kept in the settings and leaves its part out of the
    // saved file's name.
    function test_namingSwitch() {
        const switches = createTemporaryObject(switchesComponent, bucket);
        const lotName = findChild(switches, "filter.file.add.lot.name");
        verify(lotName.checked);
        mouseClick(lotName);
        tryCompare(Settings, "addLotName", false);
        TestHooks.reloadSettings();
        tryVerify(() => !TestHooks.busy);
        compare(Settings.addLotName, false);
        verify(!lotName.checked);
        importDraws();
        bucket.runTool("code.save");
        tryVerify(() => snackText().startsWith("💡 文件保存完毕!\n"));
        const name = snackText().split("\n")[1].split("/").pop();
        verify(/^\d+_Orvelle_pls30_\d{14}_30行\.txt$/.test(name), name);
    }

    Component {
        id: switchesComponent
        FilterOptionSwitches {}
    }

    function test_refusedInput_data() {
        return [
            { tag: "not a text file", act: () => test.bucket.controller.openFile(test.writeCodes("x.csv", ["123"])),
              message: "仅支持文本(.txt)格式文件", route: "/v1/tools/filter/4/open" },
            { tag: "not UTF-8", act: () => test.bucket.controller.openFile(TestHooks.writeHex(TestHooks.scratchDir() + "/gbk.txt", "b5da")),
              message: "无法读取文件：gbk.txt", route: "/v1/tools/filter/4/open" },
            { tag: "empty clipboard", act: () => { Platform.setClipboardText(""); test.bucket.pasteCodes(); },
              message: "号码为空", route: "/v1/tools/filter/4/open" },
            { tag: "save an empty step", act: () => test.bucket.runTool("code.save"),
              snack: "当前号码内容为空!", route: "/v1/tools/filter/4/code" },
            { tag: "undo a fresh basket", act: () => test.bucket.undo(),
              message: "暂无内容可撤销" }
        ];
    }

    function test_refusedInput(data) {
        bucket.addBasket();
        tryCompare(bucket.model, "count", 1);
        tryVerify(() => !bucket.model.busy && bucket.model.hasCurrent);
        TestHooks.resetRequests();
        data.act();
        if (data.message)
            tryVerify(() => lastMessage() === data.message, 5000, lastMessage());
        if (data.snack)
            tryVerify(() => snackText() === data.snack, 5000, snackText());
        if (data.route)
            compare(TestHooks.targets(data.route).length, 0);
        tryVerify(() => !bucket.model.busy);
        compare(bucket.model.count, 1);
        compare(rowText(0, "title"), "1. 未命名");
        compare(rowText(0, "count"), "0 行");
    }

    // A paste with one bad line among 3,001 is refused whole, and the message names the line
    // (counted from 1 over every pasted line, blank ones too).
    function test_refusedPasteNamesTheLine_data() {
        const two = n => String(n).padStart(2, "0");
        // Six distinct front numbers from 1 to 33 and one back number from 1 to 16.
        const ssq = i => [0, 1, 2, 3, 4, 5].map(k => two(i % 28 + 1 + k)).join(" ") + "+" + two(i % 16 + 1);
        return [
            { tag: "排列3", game: 4, good: i => String(i % 1000).padStart(3, "0"), bad: "12x",
              message: "第1501行: 无效3D、排列3号码: 12x" },
            { tag: "双色球", game: 2, good: ssq, bad: "01 02 03 04 05 40+17",
              message: "第1501行: 无效双色球号码: 01 02 03 04 05 40+17" }
        ];
    }

    function test_refusedPasteNamesTheLine(data) {
        controller.lot = data.game;
        bucket.addBasket();
        tryCompare(bucket.model, "count", 1);
        tryVerify(() => !bucket.model.busy && bucket.model.hasCurrent);
        const lines = [];
        for (let i = 1; i <= 3001; ++i)
            lines.push(i === 700 ? "" : i === 1501 ? data.bad : data.good(i));
        Platform.setClipboardText(lines.join("\n") + "\n");
        bucket.pasteCodes();
        tryVerify(() => lastMessage().startsWith("第1501行"), 10000, lastMessage());
        compare(lastMessage(), data.message);
        tryVerify(() => !bucket.model.busy);
        compare(bucket.model.count, 1);
        compare(rowText(0, "count"), "0 行");
    }

    function test_multipleImportSkipsTheBadFile() {
        const good = writeCodes("a.txt", ["123", "456"]);
        const bad = writeCodes("b.csv", ["789"]);
        const other = writeCodes("c.txt", ["111"]);
        bucket.controller.openMultipleFile([good, bad, other]);
        tryCompare(bucket.model, "count", 2);
        tryVerify(() => !bucket.model.busy);
        compare(page.messages, ["仅支持文本(.txt)格式文件"]);
        const titles = [rowText(0, "title").substring(3), rowText(1, "title").substring(3)];
        compare(titles.sort(), ["a", "c"]);
    }

    function test_serverGoneThenBack() {
        importDraws();
        whileServerStopped(() => {
            bucket.model.query();
            tryVerify(() => lastMessage() !== "", 10000);
            compare(lastMessage(), "数据获取失败,\n请稍后再重试!");
            compare(bucket.model.count, 1);
            compare(rowText(0, "title"), "1. pls30");
        });
        bucket.addBasket();
        tryCompare(bucket.model, "count", 2, 10000);
    }

    function test_screenshots_data() {
        return [
            { tag: "1440x900", width: 1440, height: 900 },
            { tag: "800x600", width: 800, height: 600 }
        ];
    }

    function test_screenshots(data) {
        if (TestHooks.screenshotDir === "")
            skip("no screenshot folder");
        importDraws();
        bucket.addBasket();
        tryCompare(bucket.model, "count", 2);
        tryVerify(() => !bucket.model.busy);
        mouseClick(row(0));
        tryVerify(() => codes()[0] === "086");
        const window = test.Window.window;
        window.width = data.width;
        window.height = data.height;
        test.width = data.width;
        test.height = data.height;
        tryCompare(window, "width", data.width);
        tryCompare(window, "height", data.height);
        laidOut(row(1));
        shot("bucket-light-" + data.tag);
        Theme.changeDarkMode(true);
        shot("bucket-dark-" + data.tag);
        verify(row(0).visible && row(1).visible && codes().length === 10);
    }
}
