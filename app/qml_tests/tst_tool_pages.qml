import QtQuick
import QtQuick.Controls
import QtTest
import Kelto.App
import Kelto.Testing

// The small tool pages on the real models and the real server: the QR code maker (symbol
// sizes, the history in the settings box, paste, share), the image splitter (preview, save,
// the fields), the calculator's inert keys, the file browser, the ASCII table, the fonts page
// and the test page's colour preview; with screenshots in both themes.
TestKit {
    id: test

    name: "ToolPages"
    width: 900
    height: 1000

    AppRoot {
        id: app
        anchors.fill: parent
    }

    // A picture to cut: 300 × 200 in four colours, so that the pieces show where they lie.
    Grid {
        id: picture
        visible: false
        columns: 2
        Repeater {
            model: ["#e53935", "#1e88e5", "#43a047", "#fdd835"]
            Rectangle {
                required property string modelData
                width: 150
                height: 100
                color: modelData
            }
        }
    }

    property Item page: app.stack.currentItem

    function open(path) {
        // A size set by the test reaches the window when the window system has answered; pages
        // that read the window's size see it only then.
        tryVerify(() => test.Window.width === test.width && test.Window.height === test.height,
                  5000, "the window has the test's size");
        Router.go("/");
        tryCompare(app.stack, "depth", 1);
        Router.push(path);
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

    function snackText() {
        return app.snackBar.visible && app.snackBar.contentItem.item ? app.snackBar.contentItem.item.text : "";
    }

    // The pages above the start page.
    function pagesAbove() {
        const out = [];
        for (let i = 1; i < app.stack.depth; ++i)
            out.push(app.stack.get(i));
        return out;
    }

    function openQr() {
        // A QR page left by the test before stores its pending text as it is destroyed, at the
        // end of the pop: it goes first, so that the clear below is written after its store.
        const left = pagesAbove();
        Router.go("/");
        tryCompare(app.stack, "depth", 1);
        tryCompare(app.stack, "busy", false);
        waitDeleted(left, "the popped pages");
        TestHooks.clearKey("qr");
        idle();
        open("/tools_qrcode");
        tryCompare(page.model, "count", 0);
        return page;
    }

    function historyCards() {
        const repeater = findChild(page, "history");
        const out = [];
        for (let i = 0; i < repeater.count; ++i)
            out.push(repeater.itemAt(i));
        return out;
    }

    function test_qrHistoryTakesSettledTexts() {
        openQr();
        page.field.forceActiveFocus();
        keyClick("a");
        keyClick("b");
        keyClick("c");
        compare(page.model.count, 0, "nothing while typing");
        tryCompare(page.model, "count", 1, 5000);
        compare(page.model.history.map(e => e.text), ["abc"]);
        // Enter offers the text at once and starts no new line.
        keyClick("d");
        keyClick(Qt.Key_Return);
        compare(page.model.history.map(e => e.text), ["abcd", "abc"]);
        compare(page.field.text, "abcd");
        keyClick(Qt.Key_Left);  // the cursor moves, the text stays
        keyClick(Qt.Key_Home);
        // A text is offered once it has stood still for a while, by a timer of the page: none
        // is due.
        verify(!Array.from(page.resources).some(r => r.triggeredOnStart !== undefined && r.running),
               "no text waits to be offered");
        compare(page.model.count, 2);
        // The stored history comes back on the next visit.
        open("/tools_qrcode");
        tryCompare(page.model, "count", 2);
        compare(page.model.history[0].text, "abcd");
        verify(/^\d{4}-\d{2}-\d{2} \d{1,2}:\d{2}:\d{2}$/.test(historyCards()[0].time), historyCards()[0].time);
        // Clicking the newest card adds nothing; an older one comes to the front again.
        mouseClick(standing(historyCards()[0], "the newest card"));
        compare(page.field.text, "abcd");
        compare(page.model.count, 2);
        // The code drawn for the picked text moves the cards down, the older one out of view:
        // the page scrolls to it.
        const older = historyCards()[1];
        laidOut(older);
        let scroll = older.parent;
        while (scroll && typeof scroll.reveal !== "function")
            scroll = scroll.parent;
        scroll.reveal(older);
        standing(older, "the older card");
        verify(older.mapToItem(null, 0, older.height).y <= older.Window.height, "the older card in view");
        mouseClick(older);
        compare(page.field.text, "abc");
        compare(page.model.history.map(e => e.text), ["abc", "abcd", "abc"]);
        // Delete on the focused card and a sideways drag remove entries.
        historyCards()[1].forceActiveFocus();
        keyClick(Qt.Key_Delete);
        compare(page.model.history.map(e => e.text), ["abc", "abc"]);
        // The card is brought into view (the list makes its cards again after the removal, so
        // it is looked up afresh, and the focus may already be on it): the drag starts once it
        // has stood still in the window for a few polls.
        let card = null;
        let lastY = NaN;
        let still = 0;
        tryVerify(() => {
            card = historyCards()[1];
            card.forceActiveFocus();
            const y = card.mapToItem(null, 0, 0).y;
            const inView = y >= 0 && y + card.height <= card.Window.height;
            if (!inView) {
                let scroll = card.parent;
                while (scroll && typeof scroll.reveal !== "function")
                    scroll = scroll.parent;
                scroll.reveal(card);
            }
            still = inView && y === lastY ? still + 1 : 0;
            lastY = y;
            return still >= 6;
        }, 5000, "the card stands still in view");
        // The card slides out before it is removed.
        swipe(card, 20, 20 + card.width * 0.6, card.height / 2);
        tryVerify(() => page.model.history.map(e => e.text).join(",") === "abc", 5000,
                  "the swiped card removed");
        compare(page.model.history.map(e => e.text), ["abc"]);
    }

    // The symbol leaves room for the field and the buttons under it, at every window size and
    // with six lines typed.
    function test_qrFieldStaysOnScreen_data() {
        return [
            { tag: "900x1000", w: 900, h: 1000 },
            { tag: "1440x900", w: 1440, h: 900 },
            { tag: "800x600", w: 800, h: 600 }
        ];
    }

    function test_qrFieldStaysOnScreen(data) {
        test.width = data.w;
        test.height = data.h;
        openQr();
        for (const text of ["A", "第一行\n第二行\n第三行\n第四行\n第五行\n第六行\n第七行"]) {
            page.field.text = text;
            laidOut(findChild(page, "shareButton"));
            verify(page.code.width <= 0.9 * Math.min(app.stack.width, app.stack.height));
            const bottom = findChild(page, "shareButton").mapToItem(app.stack, 0, findChild(page, "shareButton").height).y;
            verify(bottom <= app.stack.height, "buttons end at " + bottom + " of " + app.stack.height);
            const field = page.field.mapToItem(app.stack, 0, 0).y;
            verify(field >= 0 && field < app.stack.height, "field at " + field);
        }
        test.width = 900;
        test.height = 1000;
    }

    function test_qrSymbolSizes() {
        openQr();
        page.field.text = "A";
        compare(page.code.modules, 21);
        compare(page.code.version, 1);
        verify(page.code.visible);
        verify(page.code.width <= 0.9 * Math.min(app.stack.width, app.stack.height));
        page.field.text = "x".repeat(2331);
        compare(page.code.modules, 177);
        compare(page.code.version, 40);
        page.field.text = "x".repeat(2332);
        verify(page.code.tooLong);
        verify(!page.code.visible);
        verify(findChild(page, "tooLong").visible);
        compare(findChild(page, "tooLong").text, "内容过长，二维码最多 2331 字节");
        compare(page.field.text.length, 2332);
        verify(!findChild(page, "shareButton").enabled);
        page.field.text = "";
        verify(!findChild(page, "codeArea").visible);
    }

    function test_qrPasteAndClear() {
        openQr();
        Platform.setClipboardText("");
        page.field.text = "kept";
        mouseClick(findChild(page, "pasteButton"));
        tryVerify(() => snackText() === "空白内容");
        compare(page.field.text, "kept");
        Platform.setClipboardText("来自剪贴板");
        mouseClick(findChild(page, "pasteButton"));
        compare(page.field.text, "来自剪贴板");
        verify(!page.field.activeFocus);
        compare(page.model.history[0].text, "来自剪贴板");
        mouseClick(findChild(page, "clearButton"));
        compare(page.field.text, "");
        compare(page.model.history[0].text, "来自剪贴板", "the history stays");
    }

    function test_qrShareSavesThePng() {
        openQr();
        page.field.text = "https://example.com/分享";
        mouseClick(findChild(page, "shareButton"));
        tryVerify(() => snackText().startsWith("已保存到\n"));
        const path = snackText().split("\n")[1];
        verify(path.indexOf("/二维码/") > 0, path);
        verify(path.split("/").pop().startsWith("二维码_"), path);
        verify(path.split("/").pop().indexOf(":") < 0, path);
        const side = Math.round(page.code.width * Screen.devicePixelRatio);
        compare(TestHooks.imageSize(path), Qt.size(side, side));
    }

    function test_qrScreenshots_data() {
        return [{ tag: "qrcode-light", dark: false }, { tag: "qrcode-dark", dark: true }];
    }

    function test_qrScreenshots(data) {
        openQr();
        Theme.changeDarkMode(data.dark);
        page.field.text = "二维码";
        page.commitText();
        page.field.text = "二维码生成器 https://example.com";
        page.commitText();
        tryCompare(page.model, "count", 2);
        shot(data.tag);
        // The history under the code.
        const cards = historyCards();
        cards[cards.length - 1].forceActiveFocus();
        shot(data.tag.replace("qrcode", "qrcode-history"));
    }

    function openSplitter() {
        open("/tools_splitImage");
        const path = Settings.filesDirectory + "/photo.png";
        let saved = false;
        picture.visible = true;
        picture.grabToImage(r => saved = r.saveToFile(path));
        tryVerify(() => saved);
        picture.visible = false;
        return path;
    }

    function test_splitPreviewAndSave() {
        const path = openSplitter();
        const model = page.model;
        mouseClick(findChild(page, "saveButton"));
        tryVerify(() => snackText() === "请选图片");
        model.open(path);
        tryVerify(() => !model.busy && model.pieceCount === 9);
        compare(findChild(page, "pickedPath").text, path);
        compare(page.grid.columns, 3);
        // Rows changed without Enter: the preview stays, "保存" takes 4 rows.
        page.rowsField.selectAll();
        page.rowsField.forceActiveFocus();
        keyClick("4");
        compare(model.rows, 4);
        compare(model.pieceCount, 9);
        mouseClick(findChild(page, "saveButton"));
        tryVerify(() => !model.busy && snackText().startsWith("保存完毕\n"));
        const folder = snackText().split("\n")[1];
        compare(folder, model.folder);
        verify(findChild(page, "saveFolder").visible);
        compare(TestHooks.imageSize(folder + "/photo_12.png"), Qt.size(100, 50));
        compare(TestHooks.imageSize(folder + "/photo_1.png"), Qt.size(100, 50));
        // Enter cuts the preview again.
        page.rowsField.forceActiveFocus();
        keyClick(Qt.Key_Return);
        tryVerify(() => !model.busy && model.pieceCount === 12);
        // Rows 0: the message, nothing cut.
        page.rowsField.selectAll();
        keyClick("0");
        keyClick(Qt.Key_Return);
        tryVerify(() => snackText() === "行数和列数至少为 1，且不能超过图片尺寸");
        compare(model.pieceCount, 12);
        page.rowsField.selectAll();
        keyClick("3");
        keyClick(Qt.Key_Return);
        tryVerify(() => !model.busy && model.pieceCount === 9);
    }

    function test_splitPickerCancelledChangesNothing() {
        open("/tools_splitImage");
        mouseClick(findChild(page, "pickButton"));
        const dialog = waitAnyOpened("the file dialog");
        keyClick(Qt.Key_Escape);
        waitGone(dialog, "the file dialog");
        compare(page.model.path, "");
        compare(page.model.pieceCount, 0);
        compare(app.stack.currentItem.routePath, "/tools_splitImage", "Esc closed the dialog, not the page");
    }

    function test_splitScreenshots_data() {
        return [{ tag: "split-light", dark: false }, { tag: "split-dark", dark: true }];
    }

    function test_splitScreenshots(data) {
        const path = openSplitter();
        Theme.changeDarkMode(data.dark);
        page.model.open(path);
        tryVerify(() => !page.model.busy && page.model.pieceCount === 9);
        mouseClick(findChild(page, "saveButton"));
        tryVerify(() => !page.model.busy && page.model.folder !== "");
        app.snackBar.dismiss();
        shot(data.tag);
    }

    function test_exprKeysDoNothing() {
        open("/expr");
        page.display.forceActiveFocus();
        keyClick("1");
        keyClick("2");
        compare(page.display.text, "12");
        const keypad = findChild(page, "keypad");
        compare(keypad.children.length, 23);
        for (let i = 0; i < keypad.children.length; ++i)
            mouseClick(keypad.children[i]);
        mouseClick(findChild(page, "exprMenu"));
        compare(page.display.text, "12");
        shot("expr-light");
        Theme.changeDarkMode(true);
        shot("expr-dark");
        open("/expr");
        compare(page.display.text, "", "a new visit starts empty");
    }

    function test_fileBrowser() {
        // Files in the documents folder: a text, a table and a picture.
        const notes = Settings.writeFile("notes.TXT", "hello\nworld");
        const table = Settings.writeFile("data.csv", "a,b\n1,2\n");
        open("/tools_file_explorer");
        compare(page.title, "应用目录");
        const root = page.list;
        tryCompare(root, "count", 1);
        // The count comes with the model; the view makes the row at its next layout pass.
        let first = null;
        tryVerify(() => (first = root.itemAtIndex(0)) !== null, 5000, "the root folder's row is made");
        mouseClick(laidOut(first));
        tryCompare(app.stack, "busy", false);
        tryVerify(() => page.model && page.model.loaded);
        compare(page.title, Settings.filesDirectory.split("/").pop());
        verify(page.model.count > 0);
        Theme.changeDarkMode(true);
        shot("files-folders-dark");
        Theme.changeDarkMode(false);
        // The folder of the saved files, then notes.TXT as text.
        const media = notes.substring(0, notes.lastIndexOf("/"));
        Helpers.host.pushPage("qrc:/qt/qml/Kelto/App/qml/utility/FileDirectoryView.qml", { path: media });
        tryCompare(app.stack, "busy", false);
        tryVerify(() => page.model.loaded);
        // The rows of the listing are made at the view's next layout pass.
        let row = null;
        tryVerify(() => {
            for (let i = 0; i < page.list.count; ++i) {
                const item = page.list.itemAtIndex(i);
                if (item && item.name === "notes.TXT")
                    row = item;
            }
            return row !== null;
        }, 5000, "notes.TXT listed");
        verify(row.detail.indexOf("今天 ") > 0, row.detail);
        shot("files-light");
        mouseClick(row);
        tryCompare(app.stack, "busy", false);
        compare(page.title, "notes.TXT");
        tryCompare(page, "text", "hello\nworld");
        Helpers.host.pushPage("qrc:/qt/qml/Kelto/App/qml/utility/FileView.qml", { path: table });
        tryCompare(app.stack, "busy", false);
        tryCompare(page, "text", "size: 8 bytes");
        Helpers.host.pushPage("qrc:/qt/qml/Kelto/App/qml/utility/FileDirectoryView.qml", { path: media + "/none" });
        tryCompare(app.stack, "busy", false);
        tryVerify(() => findChild(page, "noFile").visible);
        compare(findChild(page, "noFile").text, "No file ");
    }

    // The visible item of the open popups whose text holds `text`.
    function popupItem(text) {
        const stack = [app.Overlay.overlay];
        while (stack.length > 0) {
            const item = stack.pop();
            if (item.visible && typeof item.text === "string" && item.text.indexOf(text) >= 0)
                return item;
            for (let i = 0; i < item.children.length; ++i)
                stack.push(item.children[i]);
        }
        return null;
    }

    function test_asciiHelp() {
        open("/ascii");
        mouseClick(findChild(page, "asciiHelp"));
        tryVerify(() => popupItem("ISO/IEC 646") !== null);
        verify(popupItem("1963") !== null);
        waitOpened(popupOf(popupItem("1963")), "the help");
        shot("ascii-help-light");
        const ok = popupItem("确定");
        verify(ok, "the one button 确定");
        mouseClick(ok);
        tryVerify(() => popupItem("ISO/IEC 646") === null);
    }

    function tile(index) {
        const t = findChild(page, "tile_" + index);
        verify(t, "tile " + index);
        return t;
    }

    // 16 columns at the window's smallest width, every radix: the table scrolls sideways instead.
    function test_asciiSixteenColumns_data() {
        return [
            { tag: "decimal", chip: "chip_十" },
            { tag: "binary", chip: "chip_二" }
        ];
    }

    function test_asciiSixteenColumns(data) {
        test.width = 800;
        open("/ascii");
        mouseClick(findChild(page, data.chip));
        for (let i = 1; i < 16; ++i)
            compare(tile(i).y, tile(0).y, "row 0, column " + i);
        verify(tile(16).y > tile(0).y);
        compare(tile(16).x, tile(0).x);
        const view = findChild(page, "asciiScroll");
        compare(view.interactive, view.contentWidth > view.width);
        verify(view.width <= 800);
        test.width = 900;
    }

    function test_asciiTable() {
        open("/ascii");
        compare(tile(65).value, "65");
        compare(tile(65).shortForm, "A");
        compare(tile(10).shortForm, "LF");
        compare(tile(127).shortForm, "DEL");
        compare(tile(32).shortForm, " ");
        compare(tile(0).width, 60);
        mouseMove(tile(65), 5, 5);
        tryVerify(() => tile(65).ToolTip.toolTip.visible);
        compare(tile(65).ToolTip.text, "A\n大写字母A");
        mouseClick(tile(65));
        tryVerify(() => snackText() === "A\n大写字母A");
        shot("ascii-light");
        mouseClick(findChild(page, "chip_二"));
        compare(tile(65).value, "01000001");
        for (let i = 0; i < 128; ++i)
            compare(tile(i).width, 102);
        shot("ascii-binary");
        mouseClick(findChild(page, "chip_八"));
        compare(tile(65).value, "101");
        mouseClick(findChild(page, "chip_十六"));
        compare(tile(65).value, "41");
        mouseClick(findChild(page, "chip_十六"));
        compare(page.radix, 3, "the chosen chip again changes nothing");
        mouseClick(findChild(page, "chip_高"));
        compare(tile(0).code, 128);
        compare(tile(0).value, "80");
        mouseClick(findChild(page, "chip_二"));
        compare(tile(0).value, "10000000");
        compare(tile(0).longForm, "\u0080");
        Theme.changeDarkMode(true);
        shot("ascii-high-dark");
        Theme.changeDarkMode(false);
        mouseClick(findChild(page, "chip_十"));
        mouseClick(findChild(page, "chip_低"));
        compare(tile(0).code, 0);
    }

    function test_fontsPage() {
        open("/fonts");
        compare(page.title, "Fonts");
        const lines = page.metrics.text.split("\n");
        compare(lines.length, 14);
        compare(lines[0], "false, ");
        compare(lines[2], test.width.toFixed(1) + ",");
        compare(lines[6], (test.width / 96).toFixed(1) + ",");
        const table = page.table;
        compare(table.zoom, 1);
        mouseWheel(table, 50, 50, 0, 120, Qt.NoButton, Qt.ControlModifier);
        verify(table.zoom > 1);
        const y0 = table.contentY;
        mouseDrag(table, 200, 200, -60, -150);
        verify(table.contentY > y0);
        Theme.changeDarkMode(true);
        shot("fonts-dark");
    }

    function test_testPageColours() {
        open("/test");
        Theme.changeDarkMode(true);
        const scheme = page.scheme;
        compare(scheme.cards.length, 30);
        compare(findChild(page, "colorCard_18").label, "Surface");
        scheme.surface = "#ffffff";
        compare(findChild(page, "colorCard_18").label, "Surface\nTOO HIGH");
        compare(findChild(page, "colorCard_16").label, "Background");
        Theme.changeDarkMode(false);
        scheme.surface = "#212121";
        compare(scheme.dark, false);
        compare(findChild(page, "colorCard_18").label, "Surface\nTOO HIGH");
        scheme.surface = "#ffffff";
        compare(findChild(page, "colorCard_18").label, "Surface");
        // The chips choose one; "ok" opens the sheet of 25 rows.
        mouseClick(findChild(page, "chip_EEEEE"));
        compare(page.chipIndex, 3);
        mouseClick(findChild(page, "okButton"));
        tryVerify(() => page.sheet.opened);
        compare(findChild(page.sheet.contentItem, "sheetList").count, 25);
        page.sheet.close();
        tryVerify(() => !page.sheet.visible);
    }

    function test_testPageScreenshots_data() {
        return [{ tag: "test-light", dark: false }, { tag: "test-dark", dark: true }];
    }

    function test_testPageScreenshots(data) {
        open("/test");
        Theme.changeDarkMode(data.dark);
        compare(findChild(page, "okButton").contentItem.text, "ok");
        shot(data.tag);
        mouseClick(findChild(page, "okButton"));
        tryVerify(() => page.sheet.opened);
        shot(data.tag.replace("test", "test-sheet"));
        page.sheet.close();
        tryVerify(() => !page.sheet.visible);
    }
}
