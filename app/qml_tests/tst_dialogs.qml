import QtQuick
import QtQuick.Controls
import QtTest
import Kelto.App
import Kelto.Testing

// The dialogs and notifications of Helpers with their results, driven by keyboard and mouse.
TestKit {
    id: test

    name: "Dialogs"
    width: 800
    height: 600

    AppRoot {
        id: app
        anchors.fill: parent
    }

    function init() {
        Router.go("/");
        tryCompare(app.stack, "depth", 1);
    }

    // The dialog's result through the promise, after `act` has closed it.
    function runAlert(act) {
        let result = "pending";
        Helpers.showAlertDialog(app.stack.currentItem, "是否清空遗漏统计数据?").then(r => result = r);
        tryVerify(() => app.Window.activeFocusItem && app.inPopup(app.Window.activeFocusItem));
        act();
        tryVerify(() => result !== "pending");
        return result;
    }

    function test_alertDialog_data() {
        return [
            { tag: "Esc dismisses", act: () => keyClick(Qt.Key_Escape), want: null },
            { tag: "Enter is OK", act: () => keyClick(Qt.Key_Return), want: true },
            { tag: "Cancel", act: () => test.clickButton("取消"), want: false },
            { tag: "OK", act: () => test.clickButton("确定"), want: true },
            { tag: "outside dismisses", act: () => mouseClick(app, 5, 5), want: null }
        ];
    }

    function test_alertDialog(data) {
        compare(runAlert(data.act), data.want);
    }

    // Clicks the button of the open dialog that reads `text`, once the dialog's enter
    // transition (which scales it) has ended.
    function clickButton(text) {
        let button = null;
        tryVerify(() => (button = inOverlay(i => i.text === text && typeof i.clicked === "function")) !== null,
                  5000, "no button " + text);
        waitOpened(popupOf(button), text);
        mouseClick(button);
    }

    function test_standardButtonsReadChinese() {
        let result = "pending";
        Helpers.showAlertDialog(app, "?").then(r => result = r);
        tryVerify(() => app.inPopup(app.Window.activeFocusItem));
        clickButton("取消");  // fails when the translation is missing
        tryVerify(() => result === false);
    }

    function test_intInputBox_data() {
        return [
            { tag: "held to max", max: 10, entry: "25", want: [10] },
            { tag: "zero", max: 10, entry: "0", want: [] },
            { tag: "not a number", max: 10, entry: "abc", want: [] },
            { tag: "no max", max: 0, entry: "25", want: [25] }
        ];
    }

    function test_intInputBox(data) {
        const calls = [];
        let closed = false;
        Helpers.showIntInputBox(app, n => calls.push(n), {
            max: data.max,
            suffix: "注"
        }).then(() => closed = true);
        tryVerify(() => app.Window.activeFocusItem && app.Window.activeFocusItem.objectName === "intField");
        const field = app.Window.activeFocusItem;
        compare(field.text, "1");
        field.selectAll();
        keySequence(StandardKey.Delete);
        for (const c of data.entry)
            keyClick(c);
        keyClick(Qt.Key_Return);
        tryVerify(() => closed);
        compare(calls, data.want);
    }

    function test_textInputBoxChecksBeforeClosing() {
        let result = "pending";
        let allow = false;
        let asked = 0;
        Helpers.showTextInputBox(app, "名称", "甲", {
            onPressed: text => {
                ++asked;
                return allow;
            }
        }).then(r => result = r);
        tryVerify(() => app.Window.activeFocusItem && app.Window.activeFocusItem.objectName === "textField");
        const popup = popupOf(app.Window.activeFocusItem);
        waitOpened(popup, "the dialog");
        keyClick(Qt.Key_Return);
        // The check has answered; a dialog that closes is no longer `opened` from then on.
        tryVerify(() => asked === 1, 5000, "Enter asks the check");
        verify(TestHooks.popupOwner(popup).opened, "a check that answers false keeps the dialog open");
        compare(result, "pending", "a check that answers false keeps the dialog open");
        allow = true;
        keyClick(Qt.Key_Return);
        tryVerify(() => result === "甲");
    }

    function test_textInputBoxWaitsForAnAsyncCheck() {
        let result = "pending";
        Helpers.showTextInputBox(app, "名称", "乙", {
            onCheck: text => new Promise(resolve => Qt.callLater(() => resolve(text === "乙")))
        }).then(r => result = r);
        tryVerify(() => app.Window.activeFocusItem && app.Window.activeFocusItem.objectName === "textField");
        keyClick(Qt.Key_Return);
        tryVerify(() => result === "乙");
        Helpers.showTextInputBox(app, "名称", "丙").then(r => result = r);
        tryVerify(() => app.Window.activeFocusItem && app.Window.activeFocusItem.objectName === "textField");
        keyClick(Qt.Key_Escape);
        tryVerify(() => result === null);
    }

    function test_snackBarShowsOneAtATime() {
        const first = Helpers.showNotification(app, "复制完毕!");
        tryVerify(() => first.opened);
        const second = Helpers.showNotification(app, "号码已复制", 1);
        compare(second, first, "the newer notice replaces the shown one");
        compare(app.snackBar.contentItem.item.text, "号码已复制");
        tryVerify(() => !app.snackBar.visible, 5000);
    }

    function test_clipboardTextCopiesAndTells() {
        Helpers.clipboardText(app, "01 02 03");
        compare(Platform.clipboardText(), "01 02 03");
        tryVerify(() => app.snackBar.opened);
        compare(app.snackBar.contentItem.item.text, "复制完毕!");
        app.snackBar.dismiss();
    }

    function test_shareFileFailsOnTheDesktop() {
        let error = null;
        Helpers.shareFileWithText("abc", "a.txt").catch(e => error = e);
        tryVerify(() => error !== null);
        verify(String(error).indexOf("保存") >= 0, String(error));
    }

    function test_openUrlRefusesOtherSchemes() {
        let opened = "pending";
        Helpers.openUrl("file:///etc/passwd").then(r => opened = r);
        tryVerify(() => opened === false);
        compare(Helpers.urlReferral("https://a.b/?x=1"), "https://a.b/?x=1");
    }

    function test_disclaimerDialog() {
        let acknowledged = false;
        let closed = false;
        Helpers.showMarkdownAssetDialog(app, () => acknowledged = true).then(() => closed = true);
        tryVerify(() => app.inPopup(app.Window.activeFocusItem));
        const popup = popupOf(app.Window.activeFocusItem);
        waitOpened(popup, "the disclaimer");
        keyClick(Qt.Key_Escape);  // cannot be dismissed: the dialog stays opened
        verify(TestHooks.popupOwner(popup).opened, "Esc leaves the disclaimer open");
        verify(!closed);
        clickButton("知道了");
        tryVerify(() => closed);
        verify(acknowledged);
    }

    // The formula help: the asset "js" as the page "使用说明".
    function test_markdownAssetPage() {
        Helpers.showMarkdownAsset(app);
        tryCompare(app.stack, "depth", 2);
        tryCompare(app.stack, "busy", false);
        compare(app.stack.currentItem.title, "使用说明");
        tryVerify(() => findChild(app.stack.currentItem, "assetText") !== null
                  && findChild(app.stack.currentItem, "assetText").visible);
        verify(findChild(app.stack.currentItem, "assetText").markdown.indexOf("InCount") >= 0, "the built-ins are listed");
        verify(!findChild(app.stack.currentItem, "missingText").visible);
    }

    function test_markdownAssetPageWithoutItsAsset() {
        Helpers.host.pushPage("qrc:/qt/qml/Kelto/App/qml/home/MarkdownAssetPage.qml", { asset: "no-such-asset" });
        tryCompare(app.stack, "depth", 2);
        tryCompare(app.stack, "busy", false);
        compare(app.stack.currentItem.title, "使用说明");
        tryVerify(() => findChild(app.stack.currentItem, "missingText").visible);
        compare(findChild(app.stack.currentItem, "missingText").text, "暂无");
    }

    function test_boxAndDeveloping() {
        let closed = false;
        Helpers.developing(app).then(() => closed = true);
        tryVerify(() => app.inPopup(app.Window.activeFocusItem));
        clickButton("关闭");
        tryVerify(() => closed);
    }

    TextMetrics {
        id: metrics
    }

    // A text of one line, its width in (width - 2, width] where the font allows.
    function lineOfWidth(width) {
        let text = "";
        for (const ch of ["8", "i", "."]) {
            for (;;) {
                metrics.text = text + ch;
                if (metrics.advanceWidth > width)
                    break;
                text += ch;
            }
        }
        return text;
    }

    // Texts about as wide as the box's content, each shown and closed again: where a text wraps
    // at one width and not at a slightly larger one, a box sized twice warned of a binding loop.
    function test_boxTextAboutItsWidth() {
        const probe = "8";
        let closed = false;
        Helpers.showBox(app, probe, "保存完毕").then(() => closed = true);
        let label = null;
        tryVerify(() => (label = inOverlay(i => i.text === probe)) !== null);
        const width = label.width;
        metrics.font = label.font;
        clickButton("关闭");
        tryVerify(() => closed);
        for (let w = width - 16; w <= width + 4; w += 2) {
            const text = lineOfWidth(w);
            closed = false;
            Helpers.showBox(app, [text, text, text].join("\n"), "保存完毕").then(() => closed = true);
            tryVerify(() => inOverlay(i => i.text === "保存完毕") !== null, 5000, "box for " + w);
            clickButton("关闭");
            tryVerify(() => closed);
        }
    }

    function test_modelIndicatorClickGoesBack() {
        Router.push("/settings");
        tryCompare(app.stack, "busy", false);
        const model = Qt.createQmlObject("import Kelto.App; SizeTileModel { path: \"/v1/nowhere\" }", app);
        const indicator = createTemporaryObject(indicatorComponent, app.stack.currentItem, { model: model });
        verify(!findChild(indicator, "errorCard").visible);
        mouseClick(indicator);
        tryCompare(app.stack, "depth", 1);
        // On the start page a click pops nothing.
        const home = createTemporaryObject(indicatorComponent, app.stack.currentItem, { model: model });
        mouseClick(home);
        compare(app.stack.depth, 1);
    }

    // File choosers start in the user's documents folder (or home), never in the process's
    // working folder; a choice made elsewhere is where they start next.
    function test_fileChoosersStartInTheDocumentsFolder() {
        const start = String(Platform.documentsFolder);
        verify(start.startsWith("file:///"), start);
        verify(start !== String(Platform.fileUrl(TestHooks.workingFolder())), "not the working folder");
        compare(String(Helpers.lastFolder), start);
        const picker = createTemporaryObject(pickerComponent, app);
        let dialog = null;
        for (let i = 0; i < picker.data.length; ++i) {
            if (picker.data[i].fileMode !== undefined)
                dialog = picker.data[i];
        }
        verify(dialog, "the file dialog");
        compare(String(dialog.currentFolder), start);
        const before = Helpers.lastFolder;
        Helpers.lastFolder = Platform.fileUrl(TestHooks.scratchDir());
        compare(String(dialog.currentFolder), String(Platform.fileUrl(TestHooks.scratchDir())));
        Helpers.lastFolder = before;
    }

    Component {
        id: pickerComponent
        FilePicker {}
    }

    // The file dialog reads Chinese: its own labels and the program's filter names.
    function test_fileDialogIsChinese() {
        compare(qsTranslate("FileDialog", "File name"), "文件名");
        compare(qsTranslate("FileDialog", "Filter"), "文件类型");
        const picker = createTemporaryObject(pickerComponent, app);
        let dialog = null;
        for (let i = 0; i < picker.data.length; ++i) {
            if (picker.data[i].fileMode !== undefined)
                dialog = picker.data[i];
        }
        picker.open();
        let label = null;
        tryVerify(() => (label = inOverlay(i => i.text === "文件类型")) !== null, 5000, "文件类型");
        waitOpened(popupOf(label), "the file dialog");
        compare(inOverlay(i => i.text === "File name" || i.text === "Filter"), null);
        const filter = inOverlay(i => typeof i.displayText === "string" && i.displayText.indexOf("*.txt") >= 0);
        verify(filter, "the filter");
        verify(filter.displayText.startsWith("文本文件 (*.txt"), filter.displayText);
        const popup = popupOf(label);
        dialog.reject();
        waitGone(popup, "the file dialog");
    }

    Component {
        id: indicatorComponent

        ModelIndicator {
            anchors.centerIn: parent
        }
    }
}
