import QtQuick
import QtQuick.Controls
import QtTest
import Kelto.App
import Kelto.Testing

// The code-file tool pages on their real models and the real server: the text viewer's free
// picks, sort, carriage returns and leaving with changes; the format help's code view; a run
// of the split, merge, expansion, set-operation and compound split pages; with screenshots of
// every page in both themes at 1440 × 900 and 800 × 600.
TestKit {
    id: test

    name: "CodeTools"
    width: 1440
    height: 900

    AppRoot {
        id: app
        anchors.fill: parent
    }

    property Item page: app.stack.currentItem

    function open(path, argument) {
        Router.go("/");
        tryCompare(app.stack, "depth", 1);
        Router.push(path, argument);
        tryCompare(app.stack, "busy", false);
        compare(page.routePath, path);
        tryVerify(() => page._laidOut);
    }

    function init() {
        app.snackBar.dismiss();
    }

    function cleanup() {
        Theme.changeDarkMode(false);
    }

    function overlayNamed(name) {
        return inOverlay(i => i.objectName === name);
    }

    function snackText() {
        return app.snackBar.visible && app.snackBar.contentItem.item ? app.snackBar.contentItem.item.text : "";
    }

    // Both themes at the two window sizes.
    function gallery(name) {
        if (TestHooks.screenshotDir === "")
            return;
        for (const size of [[1440, 900], [800, 600]]) {
            test.width = size[0];
            test.height = size[1];
            laidOut(app);
            shot(name + "-light-" + size[0] + "x" + size[1], app);
            Theme.changeDarkMode(true);
            shot(name + "-dark-" + size[0] + "x" + size[1], app);
            Theme.changeDarkMode(false);
        }
        test.width = 1440;
        test.height = 900;
        laidOut(app);
    }

    function lines(count, join) {
        const out = [];
        for (let i = 1; i <= count; ++i)
            out.push(String(i));
        return out.join(join ?? "\n");
    }

    function shownLines() {
        const model = page.model.lines;
        const out = [];
        for (let i = 0; i < page.model.count; ++i)
            out.push(page.list.itemAtIndex(i) ? page.list.itemAtIndex(i).text : "?");
        return out;
    }

    function openViewer(text, name) {
        const path = Settings.writeFile(name ?? "viewer.txt", text);
        verify(path !== "");
        open("/text_viewrer", path);
        tryVerify(() => !page.model.busy && page.model.hasFile);
        return path;
    }

    function freePick(row, first, last) {
        page.pick();
        const dialog = page.selectDialog;
        tryVerify(() => dialog.opened);
        mouseClick(findChild(dialog.contentItem, "row" + row));
        compare(dialog.controller.choice, row);
        const keys = {9: "controller1", 11: "controller2", 12: "controller3"};
        if (row !== 10) {
            dialog.controller[keys[row] + "Min"] = String(first);
            dialog.controller[keys[row] + "Max"] = String(last);
        } else {
            dialog.controller.controller4 = String(last);
        }
        mouseClick(findChild(dialog.footer, "okButton"));
        tryVerify(() => page.selectDialog === null || !page.selectDialog.visible);
    }

    function test_viewerFreePicks() {
        openViewer(lines(20));
        compare(page.model.count, 20);
        compare(page.title, "viewer.txt");
        verify(!findChild(page.header, "saveButton").visible);
        freePick(11, 3, 5);
        compare(page.model.count, 3);
        compare(shownLines(), ["5", "7", "9"]);
        verify(findChild(page.header, "saveButton").visible);
        gallery("text_viewrer-picked");
        // A pick of the even lines on a fresh visit.
        page.model.save("picked.txt");
        openViewer(lines(20));
        freePick(12, 3, 5);
        compare(shownLines(), ["6", "8", "10"]);
        // A first line after the last changes nothing.
        page.model.save("picked.txt");
        verify(!page.model.changed);
        freePick(9, 3, 2);
        compare(page.model.count, 3);
        verify(!page.model.changed);
    }

    function test_viewerSortsAndDropsCarriageReturns() {
        openViewer(lines(10, "\r\n") + "\r\n", "crlf.txt");
        compare(page.model.count, 10);
        verify(shownLines().every(l => l.indexOf("\r") < 0));
        page.sortDialog.open();
        tryVerify(() => page.sortDialog.opened);
        mouseClick(findChild(page.sortDialog.contentItem, "sort6"));
        tryVerify(() => !page.sortDialog.visible);
        const shown = shownLines();
        verify(shown.indexOf("10") < shown.indexOf("9"), shown.join(","));
        verify(shown.indexOf("1") < shown.indexOf("10"), shown.join(","));
        // Esc closes the sort dialog as "取消".
        page.sortDialog.open();
        tryVerify(() => page.sortDialog.opened);
        keyClick(Qt.Key_Escape);
        tryVerify(() => !page.sortDialog.visible);
    }

    // The leave question's item in the popup layer, once it has opened.
    function leaveQuestion() {
        let label = null;
        tryVerify(() => (label = inOverlay(i => i.text === "是否另存修改后文件?")) !== null);
        const popup = popupOf(label);
        waitOpened(popup, "the leave question");
        return popup;
    }

    // Leaving with changes asks 保存 / 不保存 / 取消: 取消 and Esc stay with the edits, 保存
    // asks the name (cancelling it stays too), 不保存 leaves.
    function test_viewerAsksBeforeLeavingChanges() {
        openViewer(lines(5), "leave.txt");
        page.model.onSort(7);
        verify(page.model.changed);
        const viewer = page;
        const stays = popup => {
            waitGone(popup, "the leave question");
            tryVerify(() => inOverlay(i => i.objectName === "textField") === null);
            compare(page, viewer);
            compare(page.model.count, 5);
            verify(page.model.changed);
        };
        Router.pop();
        let popup = leaveQuestion();
        compare(["cancelButton", "discardButton", "saveButton"].map(n => named(popup, n).text), ["取消", "不保存", "保存"]);
        gallery("text_viewrer-leave");
        keyClick(Qt.Key_Escape);
        stays(popup);

        Router.pop();
        popup = leaveQuestion();
        mouseClick(named(popup, "cancelButton"));
        stays(popup);

        Router.pop();
        popup = leaveQuestion();
        keyClick(Qt.Key_Return);  // Enter is 保存
        tryVerify(() => inOverlay(i => i.objectName === "textField") !== null);
        keyClick(Qt.Key_Escape);  // cancelling the name keeps the page
        stays(popup);

        Router.pop();
        popup = leaveQuestion();
        mouseClick(named(popup, "discardButton"));
        tryCompare(app.stack, "depth", 1);
    }

    // The count under the lines reads "加载中…" while another file loads, then its count.
    function test_viewerFooterWhileLoading() {
        openViewer(lines(3), "small.txt");
        const bar = findChild(page.footer, "countBar");
        compare(bar.text, "共3行 ");
        const big = Settings.writeFile("big.txt", lines(200000));
        page.model.load(big);
        verify(page.model.busy);
        compare(bar.text, "加载中…");
        verify(page.footer.visible);
        tryVerify(() => !page.model.busy, 20000);
        compare(bar.text, "共200000行 ");
    }

    // The "更多" tip shows on hover and stays off once the press opened the menu.
    function test_menuButtonTipOffWhileMenuOpen() {
        openViewer(lines(3), "tip.txt");
        const button = findChild(page.header, "menuButton");
        mouseMove(button, button.width / 2, button.height / 2);
        tryVerify(() => button.ToolTip.visible);
        mouseClick(button);
        let item = null;
        tryVerify(() => (item = inOverlay(i => i.objectName === "copyItem")) !== null);
        const menu = popupOf(item);
        waitOpened(menu, "the menu");
        // The tip fades out (its closing transition) and stays off while the pointer moves on
        // the button under the open menu.
        tryVerify(() => !button.ToolTip.visible);
        verify(button._tipMuted);
        mouseMove(button, button.width / 2 + 1, button.height / 2);
        verify(button._tipMuted);
        keyClick(Qt.Key_Escape);
        waitGone(menu, "the menu");
        verify(button._tipMuted);
        verify(!button.ToolTip.visible);
    }

    function test_viewerWithoutFile() {
        open("/text_viewrer", "");
        compare(page.title, "空白文件");
        verify(findChild(page, "chooseButton").visible);
        verify(!page.footer.visible);
        gallery("text_viewrer-empty");
        // "跳转" without lines does nothing: goLine() would have opened its box before it
        // returns; wait(0) runs what it might have queued.
        page.goLine();
        wait(0);
        verify(inOverlay(i => i.prefix === "转到第") === null);
    }

    function test_codeStyle() {
        open("/code_style", "足彩14场");
        compare(page.title, "号码格式 - 足彩14场");
        const text = page.view.text.split("\n");
        compare(text[0], "/*");
        compare(text[9], "*/");
        compare(text[11], "//格式 1");
        verify(page.view.readOnly);
        compare(page.view.lineCount, text.length);
        gallery("code_style");
        open("/code_style", "15选5");
        compare(page.view.text.split("\n").length, 7);
    }

    function test_splitPage() {
        open("/code_split");
        mouseClick(findChild(page, "splitButton"));
        compare(snackText(), "请导入要拆分文件");
        const text = [];
        for (let i = 0; i < 250; ++i)
            text.push(String(i).padStart(3, "0"));
        const path = Settings.writeFile("split250.txt", text.join("\n"));
        page.model.addFileA([path]);
        mouseClick(findChild(page, "splitButton"));
        tryVerify(() => page.model.fileB.length === 3);
        verify(page.model.fileB[0].endsWith("split250_拆_100_001.txt"));
        verify(!page.model.expandA);
        gallery("code_split");
    }

    function test_mergePage() {
        TestHooks.clearKey("code_merge_10_merge");
        idle();
        open("/code_merge", 10);
        tryVerify(() => page.model.loaded);
        page.model.files.addText("1 2 3 4 5 6+0\n1 2 3 4 5 6+7\n1 2 3 4 5 6+14");
        mouseClick(findChild(page, "runButton"));
        tryVerify(() => page.model.count === 1);
        compare(page.model.bCodes[0], "1 2 3 4 5 6+0 7 14");
        verify(findChild(page, "sizeChart").visible);
        verify(findChild(page, "countText").text.indexOf("合并后共") === 0);
        gallery("code_merge");
        // The sources and the result come back on the next visit (once the page has gone).
        const left = page;
        Router.go("/");
        tryVerify(() => !left || app.stack.depth === 1);
        // The page stores its state as it goes: the next visit finds it once that write landed.
        tryVerify(() => {
            TestHooks.readKey("code_merge_10_merge");
            idle();
            return TestHooks.keyText() !== "";
        }, 10000, "the merge page's state stored");
        open("/code_merge", 10);
        tryVerify(() => page.model.loaded);
        compare(page.model.files.count, 1);
        compare(page.model.count, 1);
    }

    function test_permutationPage() {
        TestHooks.clearKey("code_merge_2_permutation");
        idle();
        open("/code_permutation", 2);
        tryVerify(() => page.model.loaded);
        compare(page.title, "复式分解");
        // A pasted text of CR LF lines ending in a line break: two lines, none empty.
        Platform.setClipboardText("01 04 16 22 26 31 33+04\r\n01 02 03 04 05 06+07\r\n");
        mouseClick(named(page.sources, "pasteButton"));
        compare(page.model.files.linesAt(0), ["01 04 16 22 26 31 33+04", "01 02 03 04 05 06+07"]);
        compare(named(page.sources, "rowCount").text, " (2行)");
        shot("code-permutation-pasted");
        page.model.files.clear();
        page.model.files.addText("01 04 16 22 26 31 33+04");
        mouseClick(findChild(page, "runButton"));
        tryVerify(() => page.model.count === 7);
        verify(page.model.bCodes.indexOf("01 04 16 22 26 31+04") >= 0);
        verify(!findChild(page, "sizeChart").visible);
        gallery("code_permutation");
    }

    function test_operationSetPage() {
        TestHooks.clearKey("code_operation_4");
        idle();
        open("/operation_set", 4);
        tryVerify(() => page.model.loaded);
        mouseClick(findChild(page, "runButton"));
        compare(snackText(), "请导入A组文件");
        page.model.groupA.addText("000\n111\n222\n333");
        page.model.groupB.addText("000\n222\n333\n444");
        compare(findChild(page, "runButton").text, "交集 C= A ∩ B");
        mouseClick(findChild(page, "runButton"));
        tryVerify(() => page.model.groupC.count === 1);
        verify(/\d{4}-\d{6}_3行\.txt$/.test(page.model.groupC.pathAt(0)), page.model.groupC.pathAt(0));
        page.model.updateCharacter(5);
        verify(findChild(page, "rangeSlider").visible);
        compare(findChild(page, "rangeText").text.replace(/<[^>]*>/g, ""), "重复数:1~3次");
        gallery("operation_set");
    }

    function test_splitFsPages() {
        open("/tools_SplitFsDlt", {code: "01 02 03 04 05 06 07 08+01 02 03", id: 3});
        mouseClick(findChild(page, "splitButton"));
        tryVerify(() => page.model.count === 28);
        const tip = findChild(page, "tip").text.replace(/<[^>]*>/g, "");
        compare(tip, "💡 拆分 6+3 复式后 ，共 28 个小复式 504 注（原复式 168 注，每注重复 3 次）");
        gallery("tools_SplitFsDlt");
        open("/tools_split_fs", {code: "", id: 18});
        page.ticket.field.text = "";
        mouseClick(findChild(page, "splitButton"));
        compare(snackText(), "请收入复式号码!");
        page.ticket.field.text = "(310)(310)(310)(310)(310)333333330";
        tryCompare(page.model, "code", "(310)(310)(310)(310)(310)333333330");
        mouseClick(findChild(page, "splitButton"));
        tryVerify(() => page.model.count === 3);
        gallery("tools_split_fs");
    }
}
