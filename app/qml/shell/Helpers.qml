pragma Singleton
import QtQuick
import QtQuick.Controls
import Kelto.App

// The notifications, dialogs and platform helpers that every page uses. Each dialog function
// takes the item it is shown for (the page or control asking; the window's root when null)
// and returns a promise of the dialog's result. Enter is OK; Esc cancels or, where a dialog
// can be dismissed, dismisses it (result null).
QtObject {
    id: root

    // The window's root (AppRoot): the parent of dialogs without an item and the owner of
    // the notification bar and the page stack.
    property Item host: null
    // The folder that the file choosers open in: the last one chosen from, at first the
    // user's documents folder.
    property url lastFolder: Platform.documentsFolder

    readonly property string _base: Qt.resolvedUrl("../widgets/dialogs/")

    function _create(file, item, properties) {
        const component = Qt.createComponent(_base + file);
        if (component.status !== Component.Ready) {
            console.warn("Helpers:", component.errorString());
            return null;
        }
        const parent = item ?? host;
        if (!parent) {
            console.warn("Helpers: no item to show", file, "for");
            return null;
        }
        return createPopup(component, parent, properties);
    }

    // Makes a popup from `component` for `parent` with its parent among the initial
    // properties. Left to the end of the creation, the parent (and with it the window) comes
    // after the popup's first sizing: a width bound to the window's then lays the popup out a
    // second time inside its own resize, where a wrapped text that changes height re-enters
    // the dialog's height binding.
    function createPopup(component, parent, properties) {
        return component.createObject(parent, Object.assign({ parent: parent }, properties ?? {}));
    }

    // The open modal popups under the dialog are not modal while it shows: Qt 6.4 gives them
    // the dialog's wheel events (its pickers and lists would not turn). The dialog is modal
    // itself, so what lies below still takes no input.
    function _liftModalPopupsUnder(dialog) {
        const window = host ? host.Window.window : null;
        if (!window || !dialog.modal)
            return;
        const lifted = Platform.openModalPopups(window, dialog);
        if (lifted.length === 0)
            return;
        for (const popup of lifted)
            popup.modal = false;
        dialog.closed.connect(() => {
            for (const popup of lifted) {
                if (popup)
                    popup.modal = true;
            }
        });
    }

    // Opens a dialog and resolves with the value of its `done` signal once it has closed.
    function _run(file, item, properties) {
        return new Promise(resolve => {
            const dialog = _create(file, item, properties);
            if (!dialog) {
                resolve(null);
                return;
            }
            dialog.done.connect(result => {
                resolve(result === undefined ? null : result);
                dialog.destroy();
            });
            _liftModalPopupsUnder(dialog);
            dialog.open();
        });
    }

    // Notifications: the bar in the primary colour at the bottom, `seconds` seconds (3).
    function showNotification(item, text, seconds) {
        return showSimpleNotification(item, text, seconds);
    }

    // `content` is a text or a Component. Returns the bar.
    function showSimpleNotification(item, content, seconds) {
        if (!host) {
            console.warn("Helpers: no window for the notification", content);
            return null;
        }
        return host.snackBar.show(content, seconds ?? 3);
    }

    function showSimpleDialog(item, content, label, callback) {
        return _run("SimpleDialog.qml", item, {
            content: content,
            label: label ?? "",
            callback: callback ?? null
        });
    }

    // The filter workbench's Cancel/OK dialog: `content` a text or a Component, `onOk` run on OK
    // only, before it closes; `title` shown above when given. Resolves with null once closed.
    function showFilterDialog(item, content, onOk, title) {
        return _run("FilterDialog.qml", item, {
            content: content,
            okAction: onOk ?? null,
            title: title ?? ""
        });
    }

    // Opens Qt's file, folder or colour dialog, or, where it cannot be made (Qt's own dialogs
    // need modules of other packages), tells the user why. True when it opened.
    function openDialog(dialog) {
        const problem = Platform.dialogProblem(dialog);
        if (problem !== "") {
            showAlert(null, problem);
            return false;
        }
        dialog.open();
        return true;
    }

    // Resolves true when closed with "确定", null when dismissed.
    function showAlert(item, message, title) {
        return _run("AlertDialog.qml", item, {
            message: message,
            title: title ?? "",
            confirm: false
        });
    }

    // Resolves true (OK), false (Cancel) or null (dismissed).
    function showAlertDialog(item, message) {
        return _run("AlertDialog.qml", item, {
            message: message,
            confirm: true
        });
    }

    // Before unsaved work is dropped: resolves "save", "discard" or "cancel" (also Esc).
    function showSaveQuestion(item, message) {
        return _run("SaveQuestionDialog.qml", item, {
            message: message
        });
    }

    // options: max (0), prefix, suffix, title, value (1). The callback gets the entered
    // number only when it is valid; the promise resolves when the dialog has closed.
    function showIntInputBox(item, callback, options) {
        const o = options ?? {};
        return new Promise(resolve => {
            const dialog = _create("IntInputDialog.qml", item, {
                max: o.max ?? 0,
                prefix: o.prefix ?? "",
                suffix: o.suffix ?? "",
                title: o.title ?? "",
                value: o.value ?? 1
            });
            if (!dialog) {
                resolve(null);
                return;
            }
            dialog.entered.connect(n => callback(n));
            dialog.done.connect(() => {
                resolve(null);
                dialog.destroy();
            });
            dialog.open();
        });
    }

    // The keno random pick: resolves with {count, within, bankers} or null. "已选号码中机选" is
    // offered only when `allowWithin`; a changed count is kept as the next one offered.
    function showRandomNumPicker(allowWithin, item) {
        return _run("RandomPickDialog.qml", item, {
            allowWithin: allowWithin === true
        });
    }

    // Resolves with the picked day (a Date at midnight) or null; `from` and `to` bound it.
    function showDatePicker(item, date, from, to) {
        return _run("DatePickerDialog.qml", item, {
            date: date,
            from: from ?? new Date(1900, 0, 1),
            to: to ?? new Date(2100, 0, 1)
        });
    }

    // The selection panel of each game (index -> file URL); a panel takes `text` and reports
    // changed(text). Games without one get a text field.
    readonly property string _panels: Qt.resolvedUrl("../selection/")
    readonly property string _pools: Qt.resolvedUrl("../sports/")
    property var codePanels: ({
            [Games.Id3d]: _panels + "F3CodeWidget.qml",
            [Games.IdSsq]: _panels + "SsqCodeWidget.qml",
            [Games.IdDlt]: _panels + "DltCodeWidget.qml",
            [Games.IdP3]: _panels + "P3CodeWidget.qml",
            [Games.IdP5]: _panels + "P5CodeWidget.qml",
            [Games.IdQlc]: _panels + "QlcCodeWidget.qml",
            [Games.IdQxc]: _panels + "QxcCodeWidget.qml",
            [Games.Id15x5]: _panels + "X15CodeWidget.qml",
            [Games.IdKl8]: _panels + "Kl8CodeWidget.qml",
            [Games.IdZc14]: _pools + "Zc14CodeWidget.qml",
            [Games.IdRx9]: _pools + "ZcR9CodeWidget.qml",
            [Games.IdJqc]: _pools + "ZcJqcCodeWidget.qml",
            [Games.IdBqc]: _pools + "ZcBqcCodeWidget.qml"
        })

    // The ticket text built in the game's panel, or null when cancelled.
    function showCodePicker(item, game, text) {
        return _run("CodePickerDialog.qml", item, {
            game: game,
            text: text ?? ""
        });
    }

    // The issue number composed on the wheels (year, then three digits), or null.
    // `lastYear`, when given, ends the year wheel (else next year).
    function showIssuePicker(item, issue, lastYear) {
        const properties = { issue: issue };
        if (lastYear !== undefined)
            properties.lastYear = lastYear;
        return _run("IssuePickerDialog.qml", item, properties);
    }

    // options: maxLines (1), onCheck (text → true or a promise of it), onPressed (text →
    // true). Resolves with the text, or null.
    function showTextInputBox(item, title, text, options) {
        const o = options ?? {};
        return _run("TextInputDialog.qml", item, {
            title: title,
            text: text ?? "",
            maxLines: o.maxLines ?? 1,
            onCheck: o.onCheck ?? null,
            onPressed: o.onPressed ?? null
        });
    }

    // "修改组名称": OK calls the callback with the text and closes only when it answers true.
    function inputBox(item, callback, text) {
        return _run("TextInputDialog.qml", item, {
            title: "修改组名称",
            text: text ?? "",
            onPressed: callback
        });
    }

    // `content` is a text or a Component; one button "关闭".
    function showBox(item, content, title) {
        return _run("BoxDialog.qml", item, {
            content: content,
            title: title ?? ""
        });
    }

    function showMsg(item, text) {
        return showBox(item, text);
    }

    // For actions that are not available yet.
    function developing(item) {
        return showBox(item, Qt.createComponent(_base + "DevelopingContent.qml"));
    }

    function showMarkdownDialog(item, markdown) {
        return _run("MarkdownDialog.qml", item, {
            markdown: markdown
        });
    }

    // The disclaimer, with "知道了", which runs the callback.
    function showMarkdownAssetDialog(item, callback) {
        return _run("MarkdownAssetDialog.qml", item, {
            callback: callback ?? null
        });
    }

    // The forced-upgrade dialog; it never closes, so the promise never resolves.
    function showPrevent(item) {
        return _run("PreventDialog.qml", item, {});
    }

    // The script-condition help as a page "使用说明".
    function showMarkdownAsset(item) {
        if (host)
            host.pushPage(Qt.resolvedUrl("../home/MarkdownAssetPage.qml"), {
                asset: "js"
            });
    }

    function showUserNameDialog(item) {
        return _run("UserNameDialog.qml", item, {});
    }

    // Sharing and the clipboard. On the desktop a shared text goes to the clipboard.
    function clipboardText(item, text) {
        Platform.setClipboardText(text);
        showNotification(item, "复制完毕!");
    }

    function shareText(item, text) {
        clipboardText(item, text);
        return Promise.resolve(true);
    }

    // The desktop has no share sheet: always rejected with the reason; callers save instead.
    function shareFileWithText(bytes, name) {
        return new Promise((resolve, reject) => {
            try {
                Platform.shareFileWithText(bytes, name);
                reject(new Error("桌面版不能直接分享文件，请先保存文件再发送"));
            } catch (e) {
                reject(e);
            }
        });
    }

    // Opens http and https addresses; anything else is refused (false).
    function openUrl(url) {
        return Promise.resolve(Platform.openUrl(url));
    }

    function urlReferral(url) {
        return Platform.urlReferral(url);
    }

    // options: allowMultiple (false), allowedExtensions (null), folder (false), type ("any"
    // or "image"). Resolves with a list of local paths; empty when cancelled.
    function pickFiles(item, options) {
        const o = options ?? {};
        return _run("FilePicker.qml", item, {
            allowMultiple: o.allowMultiple ?? false,
            allowedExtensions: o.allowedExtensions ?? null,
            folder: o.folder ?? false,
            type: o.type ?? "any"
        });
    }
}
