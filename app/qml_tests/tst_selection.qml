import QtQuick
import QtQuick.Controls
import QtTest
import Kelto.App
import Kelto.Testing

// The selection pages on the real QML, models and server: the 七乐彩 pad, its ticket list
// (add, swipe and Delete key removal, copy, the actions menu), the 七星彩 digit pad at two
// window widths, the 排列3 quick actions, the distribution page, and what 选号工具 leaves to
// the filter (its issue; its pick, announced there); screenshots of each in both themes at
// 1440 × 900 and 800 × 600.
TestKit {
    id: test

    name: "Selection"
    width: 1000
    height: 900
    visible: true
    when: windowShown

    // Sized by resize() together with the window: the pages follow the window's width.
    AppRoot {
        id: app
        width: test.width
        height: test.height
    }

    property Item page: app.stack.currentItem

    function resize(w, h) {
        const window = app.Window.window;
        window.width = w;
        window.height = h;
        app.width = w;
        app.height = h;
        tryCompare(window, "width", w);
        settled(app.Window.contentItem);
    }

    // Waits until no polish is pending on `item`, above it or under it: its layouts have
    // followed a change.
    function settled(item) {
        tryVerify(() => {
            for (let i = item.parent; i; i = i.parent) {
                if (isPolishScheduled(i))
                    return false;
            }
            const stack = [item];
            while (stack.length > 0) {
                const i = stack.pop();
                if (isPolishScheduled(i))
                    return false;
                for (let c = 0; c < i.children.length; ++c)
                    stack.push(i.children[c]);
            }
            return true;
        }, 5000, "laid out");
    }

    function open(path, argument) {
        Router.go("/");
        tryCompare(app.stack, "depth", 1);
        Router.push(path, argument);
        tryCompare(app.stack, "busy", false);
        compare(page.routePath, path);
        tryVerify(() => page._laidOut);
    }

    function plain(text) {
        return text.replace(/<[^>]*>/g, "");
    }

    function snackText() {
        return app.snackBar.visible && app.snackBar.contentItem.item ? app.snackBar.contentItem.item.text : "";
    }

    // The kit's shot, taken with no tooltip over the page and no popup mid-transition.
    function pageShot(name) {
        if (TestHooks.screenshotDir === "")
            return;
        // The pointer off the page, so that no tooltip covers it.
        mouseMove(app, app.width - 2, app.height - 2);
        tryVerify(() => {
            const items = app.Overlay.overlay.children;
            for (let i = 0; i < items.length; ++i) {
                const owner = items[i].visible ? TestHooks.popupOwner(items[i]) : null;
                if (owner && (owner instanceof ToolTip || !owner.opened))
                    return false;
            }
            return true;
        }, 5000, "no tooltip and no popup transition");
        shot(name);
    }

    // Both themes at 1440 × 900 and 800 × 600; the window returns to the test's size.
    function pageShots(name) {
        for (const size of [[1440, 900], [800, 600]]) {
            resize(size[0], size[1]);
            pageShot(name + "-" + size[0] + "-light");
            Theme.changeDarkMode(true);
            pageShot(name + "-" + size[0] + "-dark");
            Theme.changeDarkMode(false);
        }
        resize(test.width, test.height);
    }

    // The texts of the visible balls under `item`, row by row.
    function ballTexts(item) {
        const out = [];
        const stack = [item];
        while (stack.length > 0) {
            const it = stack.shift();
            if (it.objectName === "ball" && it.visible)
                out.push(it);
            for (let i = 0; i < it.children.length; ++i)
                stack.push(it.children[i]);
        }
        return out.sort((a, b) => {
            const pa = a.mapToItem(null, 0, 0), pb = b.mapToItem(null, 0, 0);
            return Math.abs(pa.y - pb.y) > 2 ? pa.y - pb.y : pa.x - pb.x;
        }).map(b => b.text).join(" ");
    }

    function ball(pad, index) {
        const b = findChild(pad, "ball" + index);
        verify(b, "ball " + index);
        return b;
    }

    function openEmpty(path, key, local) {
        if (local)
            TestHooks.clearLocal(key);
        else {
            TestHooks.clearKey(key);
            tryVerify(() => !TestHooks.busy);
        }
        open(path);
        tryVerify(() => page.model.ready);
    }

    function init() {
        app.snackBar.dismiss();
        resize(test.width, test.height);
    }

    function cleanup() {
        Theme.changeDarkMode(false);
        Router.go("/");
    }

    function test_qlcPadAndList() {
        openEmpty("/tools_qlc_code_select", "s_9");
        const pad = findChild(page, "redPad");
        const count = findChild(page, "countText");
        compare(plain(count.text), "至少选择 7 个号码.");
        for (let i = 0; i < 7; ++i)
            mouseClick(ball(pad, i));
        compare(plain(count.text), "已选 1 注，2 元");
        mouseClick(ball(pad, 7));
        compare(plain(count.text), "已选 8 注，16 元");
        mouseClick(findChild(page, "addButton"));
        const header = findChild(page, "totalText");
        compare(plain(header.text), "共8注，16元");
        pageShots("selection-qlc");

        // Copy: the texts joined by CR LF.
        page.model.addDsCode(["01 02 03 04 05 06 07"]);
        mouseClick(findChild(page, "copyButton"));
        compare(Platform.clipboardText(), "01 02 03 04 05 06 07 08\r\n01 02 03 04 05 06 07");
        tryVerify(() => snackText() === "号码复制完毕!");

        // Swiping the first line away removes it and its bets.
        const list = page.list;
        let line = null;
        tryVerify(() => (line = findChild(list, "line0")) !== null);
        // Not while the copy's snack bar closes on its timer: that can end the press mid-way.
        app.snackBar.dismiss();
        tryVerify(() => !app.snackBar.visible);
        mouseDrag(line, line.width - 20, line.height / 2, -line.width + 30, 0);
        tryCompare(page.model.list, "length", 1);
        compare(plain(header.text), "共1注，2元");
        tryVerify(() => snackText() === "号码 01 02 03 04 05 06 07 08 已删除!");

        // The Delete key removes the focused line.
        tryVerify(() => (line = findChild(list, "line0")) !== null);
        line.forceActiveFocus();
        keyClick(Qt.Key_Delete);
        tryCompare(page.model.list, "length", 0);
    }

    function test_qlcRandomAndRefusal() {
        openEmpty("/tools_qlc_code_select", "s_9");
        page.model.randomCode(3);
        compare(page.model.list.length, 3);
        compare(page.model.list.totalBets, "3");
        page.model.randomCode(20000);
        compare(page.model.list.length, 3);
        tryVerify(() => snackText() === "机选注数不能超过10000注");
    }

    // "号码分布" of the 七乐彩 list: a full-height sheet with the distribution of the lines. The
    // menu writes 中 in running text ("中奖查询").
    function test_qlcDistributionSheet() {
        openEmpty("/tools_qlc_code_select", "s_9");
        page.model.addDsCode(["01 02 03 04 05 06 07", "01 02 03 04 05 06 08"]);
        mouseClick(findChild(page, "actionsButton"));
        const item = findChild(page, "disAction");
        const menu = findChild(page, "actionsMenu");
        tryVerify(() => menu.opened && item.visible && item.enabled);
        compare(findChild(page, "prizeAction").text, "中奖查询");
        mouseClick(item);
        const sheet = findChild(page, "disSheet");
        tryVerify(() => sheet.opened);
        compare(sheet.height, app.Window.window.height);
        let total = null;
        tryVerify(() => (total = inOverlay(i => i.objectName === "disTotal")) !== null, 10000);
        tryVerify(() => plain(total.text).startsWith("共 2 注"), 5000, plain(total.text));
        keyClick(Qt.Key_Escape);
        tryVerify(() => !sheet.visible);
    }

    // "机选" asks for the count (5 offered); Enter confirms; 0 or letters add nothing.
    function test_qlcRandomDialog_data() {
        return [
            { tag: "offered count", entry: "", lines: 5 },
            { tag: "three", entry: "3", lines: 3 },
            { tag: "zero", entry: "0", lines: 0 },
            { tag: "letters", entry: "abc", lines: 0 }
        ];
    }

    function test_qlcRandomDialog(data) {
        openEmpty("/tools_qlc_code_select", "s_9");
        mouseClick(findChild(page, "randomButton"));
        tryVerify(() => app.Window.activeFocusItem && app.Window.activeFocusItem.objectName === "intField");
        const field = app.Window.activeFocusItem;
        compare(field.text, "5");
        if (data.entry !== "") {
            field.selectAll();
            keySequence(StandardKey.Delete);
            for (const c of data.entry)
                keyClick(c);
        }
        keyClick(Qt.Key_Return);
        tryVerify(() => !app.inPopup(app.Window.activeFocusItem));
        tryVerify(() => page.model.list.length === data.lines, 5000, "the lines are added");
        compare(page.model.list.totalBets, String(data.lines));
    }

    function test_qlcKeptBetweenVisits() {
        openEmpty("/tools_qlc_code_select", "s_9");
        const pad = findChild(page, "redPad");
        for (let i = 0; i < 8; ++i)
            mouseClick(ball(pad, i));
        mouseClick(findChild(page, "addButton"));
        // Back and in again at once: the page left is still being destroyed.
        Router.go("/");
        tryCompare(app.stack, "depth", 1);
        open("/tools_qlc_code_select");
        tryVerify(() => page.model.ready);
        compare(page.model.list.length, 1);
        compare(page.model.count, "8");
    }

    function test_qxcWidths() {
        TestHooks.clearLocal("s_10");
        resize(1000, 900);
        open("/tools_qxc_code_select");
        tryVerify(() => page.model.ready);
        const cards = [];
        for (let p = 0; p < 7; ++p)
            cards.push(findChild(page, "position" + p));
        // Two to a row, the seventh alone.
        compare(cards[0].y, cards[1].y);
        verify(cards[2].y > cards[0].y);
        compare(cards[4].y, cards[5].y);
        verify(cards[6].y > cards[5].y);
        compare(cards[6].width, findChild(page, "positions").width);
        compare(findChild(cards[6], "digits6").color, Settings.ballColor(Games.IdQxc, 1));
        compare(findChild(cards[0], "digits0").color, Settings.ballColor(Games.IdQxc, 0));
        // The draw tile shows the latest draw.
        const latest = findChild(findChild(page, "drawTile"), "latestTile");
        tryVerify(() => latest.model.loaded);
        compare(latest.model.issue, 2026093);
        compare(ballTexts(latest), "4 9 6 5 0 8 7");
        mouseClick(findChild(cards[6], "action6_大"));
        compare(page.model.rows[6].count, 8);
        pageShots("selection-qxc");

        resize(700, 900);
        for (let p = 1; p < 7; ++p)
            tryVerify(() => cards[p].y > cards[p - 1].y, 5000, "position " + p + " has a row of its own");
        // Cards wider than 300 offer the quick actions as buttons, not through the menu.
        verify(cards[0].width > 300);
        verify(findChild(cards[0], "action0_大").visible);
        verify(!findChild(cards[0], "actionMenu0").visible);
    }

    function test_pl3CountAndList() {
        TestHooks.clearLocal("s_4");
        open("/tools_pl3_code_select");
        tryVerify(() => page.model.ready);
        const count = findChild(page, "countText");
        compare(plain(count.text), "至少选择 3 个号码");
        mouseClick(ball(findChild(page, "digits0"), 1));
        mouseClick(ball(findChild(page, "digits0"), 2));
        mouseClick(ball(findChild(page, "digits1"), 3));
        mouseClick(ball(findChild(page, "digits1"), 4));
        mouseClick(ball(findChild(page, "digits1"), 5));
        for (const d of [6, 7, 8, 9])
            mouseClick(ball(findChild(page, "digits2"), d));
        compare(plain(count.text), "已选 24 注 48 元");
        mouseClick(findChild(page, "addButton"));
        compare(page.model.list.codesText(), "12,345,6789");
        pageShots("selection-pl3");
    }

    // "历史测算" of the 双色球 list: the sheet lists the draws before the chosen issue that the
    // tickets would have won; with none chosen, the whole history.
    function test_ssqHistoryCheck_data() {
        return [
            { tag: "no issue chosen", issue: 0, listed: true },
            { tag: "the issue after the latest draw", issue: 2026097, listed: true },
            { tag: "the latest draw's own issue", issue: 2026096, listed: false }
        ];
    }

    function test_ssqHistoryCheck(data) {
        openEmpty("/tools_ssq_code_select", "s_2");
        // The chooser's first choice lands when its list arrives; the test's choice comes after.
        const chooser = findChild(page, "issueChooser");
        tryVerify(() => chooser.model.current !== 0, 10000, "the chooser's first choice");
        page.model.onChangeIssue(data.issue);
        page.model.addDsCode(["01 04 16 22 26 31+04"]);
        mouseClick(findChild(page, "actionsButton"));
        const item = findChild(page, "historyAction");
        const menu = findChild(page, "actionsMenu");
        tryVerify(() => menu.opened && item.visible && item.enabled);
        mouseClick(item);
        const sheet = findChild(page, "historySheet");
        tryVerify(() => sheet.opened);
        tryVerify(() => !sheet.model.busy, 10000);
        verify(!sheet.model.error, sheet.model.errorText);
        const rows = sheet.model.rows;
        const listed = rows.some((r, i) => r.hits === "6+1" && sheet.model.matches(i).some(m => m.issue === 2026096));
        compare(listed, data.listed, JSON.stringify(rows.map(r => r.level + " " + r.hits)));
        if (data.issue === 0)
            pageShots("selection-ssq-history");
        keyClick(Qt.Key_Escape);
        tryVerify(() => !sheet.visible);
    }

    // The chooser of the page shown, once its first choice has landed.
    function issueChooser() {
        let chooser = null;
        tryVerify(() => (chooser = findChild(page, "issueChooser")) !== null && chooser.model.current !== 0, 10000, "the chooser's first choice");
        return chooser;
    }

    function chooseIssue(chooser, issue) {
        const index = chooser.model.issues.findIndex(i => Number(i) === issue);
        verify(index >= 0, issue + " listed");
        findChild(chooser, "issueBox").activated(index);
        tryCompare(chooser.model, "current", issue);
        tryVerify(() => !TestHooks.busy);
    }

    function openFilter(lt) {
        Router.go("/");
        tryCompare(app.stack, "depth", 1);
        Router.push("/filter", {
            "lt": lt ?? "IdSsq",
            "i": 0,
            "c": ""
        });
        tryCompare(app.stack, "busy", false);
        compare(page.routePath, "/filter");
        tryVerify(() => page.filterModel && page.filterModel.ready, 10000);
        return issueChooser();
    }

    // 选号工具 opens at the issue on sale, and its choice of issue stays its own: the filter's
    // issue is the one chosen on the filter page.
    function test_ssqToolLeavesTheFiltersIssue() {
        chooseIssue(openFilter(), 2026096);
        compare(page.filterModel.ss, 2026096);

        open("/tools_ssq_code_select");
        const tool = issueChooser();
        compare(tool.model.current, 2026097, "the next issue, not the filter's drawn one");
        pageShot("selection-ssq-sale-issue");
        chooseIssue(tool, 2026095);
        tryCompare(page.model, "issue", 2026095);

        const filter = openFilter();
        compare(filter.model.current, 2026096);
        // The page takes the chooser's choice when the chooser reports it, a moment after its list.
        tryCompare(page.filterModel, "ss", 2026096);
    }

    // The filter's step-1 pick, once it has been read.
    function filterPick() {
        let panel = null;
        tryVerify(() => (panel = findChild(page, "step1").item) !== null && panel.selection.ready, 10000, "the filter's pick");
        return panel.selection;
    }

    // A pick as `code` writes it: positional ones are read locally, the others by the server.
    function pickTicket(selection, text, count) {
        if (typeof selection.setCodeText === "function")
            selection.setCodeText(text);
        else
            selection.setCode(text);
        tryVerify(() => String(selection.count) === String(count), 10000, count + " bets of " + text);
    }

    function test_toolChangeIsAnnounced_data() {
        return [
            { tag: "双色球", lt: "IdSsq", key: "s_2", local: false, path: "/tools_ssq_code_select",
              own: "01 02 03 04 05 06 07 08 09 10 11 12 13 14+01 02 03", ownCount: 9009,
              tool: "01 02 03 04 05 06 07 08 09 10+01", toolCount: 210 },
            { tag: "排列3", lt: "IdP3", key: "s_4", local: true, path: "/tools_pl3_code_select",
              own: "135,24,6", ownCount: 6, tool: "1,2,3", toolCount: 1 },
            { tag: "快乐8, another play", lt: "IdKl8", key: "s_22", local: false, path: "/tools_kl8_code_select",
              own: "5|01 02 03 04 05 06", ownCount: 6, tool: "3|01 02 03 04", toolCount: 4 }
        ];
    }

    // 选号工具 and the filter share the pick; a change made in 选号工具 is announced when the
    // filter comes back, and "恢复" puts the filter's own ticket back.
    function test_toolChangeIsAnnounced(data) {
        if (data.local)
            TestHooks.clearLocal(data.key);
        for (const key of data.local ? ["f_" + data.key] : [data.key, "f_" + data.key]) {
            TestHooks.clearKey(key);
            tryVerify(() => !TestHooks.busy);
        }
        openFilter(data.lt);
        let pick = filterPick();
        pickTicket(pick, data.own, data.ownCount);
        const ticket = pick.code;
        compare(ticket, data.own);
        tryCompare(page.filterModel, "co", ticket);
        const notice = findChild(page, "pickNotice");
        verify(!notice.visible, "nothing changed elsewhere yet");

        open(data.path);
        tryVerify(() => page.model.ready);
        tryVerify(() => String(page.model.count) === String(data.ownCount), 10000, "the tool opens at the filter's pick");
        pickTicket(page.model, data.tool, data.toolCount);

        openFilter(data.lt);
        pick = filterPick();
        compare(String(pick.count), String(data.toolCount), "the tool's pick");
        const changed = findChild(page, "pickNotice");
        tryVerify(() => changed.visible, 10000, "the change is announced");
        compare(findChild(changed, "noticeText").text, "选号已在选号工具中更改");
        if (data.lt === "IdSsq")
            pageShots("filter-ssq-pick-changed");
        mouseClick(laidOut(findChild(changed, "restoreButton")));
        tryVerify(() => String(pick.count) === String(data.ownCount), 10000, "the old pick");
        compare(pick.code, ticket);
        tryCompare(page.filterModel, "co", ticket);
        verify(!changed.visible, "the notice goes with the old ticket back");

        // Nothing changed elsewhere since: the next visit says nothing.
        openFilter(data.lt);
        compare(String(filterPick().count), String(data.ownCount));
        const quiet = findChild(page, "pickNotice");
        tryVerify(() => quiet._checked, 10000, "the kept pick compared");
        verify(!quiet.visible);
    }

    Component {
        id: dltPad
        DltButton {}
    }

    Component {
        id: keylessBar
        Item {
            property alias bar: bar
            width: 600
            height: 60
            SelectCodeModel {
                id: keyless
                game: Games.IdP3
            }
            DltOmitWidget {
                id: bar
                width: parent.width
                model: keyless
            }
        }
    }

    // The pad's omission bar: the count line with the switches, which drive the model; a
    // layout without omission keys shows the count line alone.
    function test_dltOmitBar() {
        openEmpty("/tools_ssq_code_select", "s_2");
        const bar = findChild(page, "omitBar");
        verify(bar && bar.visible);
        const tip = findChild(bar, "countTip");
        verify(tip);
        compare(plain(tip.text), "至少选择 6 个红球号码，1 个蓝球号码");
        const omit = findChild(bar, "showOmit");
        const hot = findChild(bar, "showHot");
        verify(omit.visible && hot.visible);
        verify(omit.checked && !hot.checked);
        mouseClick(hot);
        verify(page.model.showHot);
        compare(hot.checked, true);
        mouseClick(omit);
        verify(!page.model.showOmit);
        mouseClick(omit);
        mouseClick(hot);
        verify(page.model.showOmit && !page.model.showHot);
        for (let i = 0; i < 6; ++i)
            page.model.onChangedRed(i + 1, i, true);
        page.model.onChangedBlue(1, 0, true);
        compare(plain(tip.text), "已选 1 注，2 元");
        page.model.cleanSelect();

        const holder = createTemporaryObject(keylessBar, test);
        compare(holder.bar.model.omitKeys.length, 0);
        verify(findChild(holder.bar, "countTip").visible);
        verify(!findChild(holder.bar, "showOmit").visible);
        verify(!findChild(holder.bar, "showHot").visible);
    }

    function test_dltPadWidths() {
        openEmpty("/tools_dlt_code_select", "s_3");
        const pad = createTemporaryObject(dltPad, test, {
            "model": page.model,
            "width": 720
        });
        const front = findChild(pad, "frontZone");
        const back = findChild(pad, "backZone");
        tryVerify(() => back.x > front.x + front.width - 1);
        compare(front.y, back.y);
        pad.width = 719;
        tryVerify(() => back.y >= front.y + front.height);
        compare(back.x, front.x);
        pad.destroy();

        const tip = findChild(page, "countTip");
        for (let i = 0; i < 4; ++i)
            page.model.onChangedRed(i + 1, i, true);
        compare(plain(tip.text), "至少选择 5 个前区号码，2 个后区号码");
        for (let i = 4; i < 6; ++i)
            page.model.onChangedRed(i + 1, i, true);
        for (let i = 0; i < 3; ++i)
            mouseClick(ball(findChild(page, "bluePad"), i));
        compare(plain(tip.text), "已选 18 注，36 元");
        verify(findChild(page, "cleanBlue").visible);

        const count = findChild(page, "redRandomCount");
        compare(count.currentText, "5");
        count.activated(count.model.indexOf(7));
        compare(page.model.redBuy, 7);
        mouseClick(findChild(page, "redRandom"));
        compare(page.model.redBuy, 7);
        compare(count.currentText, "7");
        pageShots("selection-dlt");
    }

    function test_disPage() {
        open("/code_dis", Games.IdP3);
        verify(findChild(page, "disTip").visible);
        Platform.setClipboardText("866\n471\n982\n094\n515\n839\n740\n014\n927\n953");
        TestHooks.resetRequests();
        mouseClick(findChild(page, "pasteButton"));
        tryVerify(() => page.model.supported && !page.model.busy, 5000);
        compare(plain(findChild(page, "disTotal").text), "共 10 注");
        compare(page.model.rows[0], "百位");
        const cell = (r, c) => plain(findChild(page, "cell_" + r + "_" + c).text);
        compare(cell(0, 9), "3 [30.00%]");
        compare(cell(0, 0), "2 [20.00%]");
        compare(cell(0, 8), "2 [20.00%]");
        for (const d of [1, 2, 3, 6])
            compare(cell(0, d), "-");
        compare(TestHooks.targets("/v1/tools/dis/4").length, 1);
        pageShots("codetools-dis");
        mouseClick(findChild(page, "orientationButton"));
        compare(page.model.rows[9], "9");
        compare(cell(9, 0), "3 [30.00%]");
        compare(cell(0, 0), "2 [20.00%]");
        compare(TestHooks.targets("/v1/tools/dis/4").length, 1);
    }

    // The code picker opens the game's selection panel, started from the given ticket; OK
    // answers the panel's ticket.
    function test_codePicker_data() {
        return [
            { tag: "七乐彩", game: Games.IdQlc, file: "QlcCodeWidget.qml", text: "01 02 03 04 05 06 07 08", count: "8" },
            { tag: "大乐透", game: Games.IdDlt, file: "DltCodeWidget.qml", text: "01 02 03 04 05+01 02", count: "1" },
            { tag: "双色球", game: Games.IdSsq, file: "SsqCodeWidget.qml", text: "01 04 16 22 26 31+04", count: "1" },
            { tag: "15选5", game: Games.Id15x5, file: "X15CodeWidget.qml", text: "01 02 03 04 05 06", count: "6" },
            { tag: "七星彩", game: Games.IdQxc, file: "QxcCodeWidget.qml", text: "1,2,3,4,5,6,78", count: 2 },
            { tag: "福彩3D", game: Games.Id3d, file: "F3CodeWidget.qml", text: "12,3,4", count: 2 },
            { tag: "排列3", game: Games.IdP3, file: "P3CodeWidget.qml", text: "953", count: 1 },
            { tag: "排列5", game: Games.IdP5, file: "P5CodeWidget.qml", text: "1,2,3,4,56", count: 2 },
            { tag: "快乐8", game: Games.IdKl8, file: "Kl8CodeWidget.qml", text: "", count: "0" }
        ];
    }

    function test_codePicker(data) {
        open("/tools_qlc_code_select");
        let result = "pending";
        Helpers.showCodePicker(page, data.game, data.text).then(t => result = t);
        let panel = null;
        tryVerify(() => (panel = inOverlay(i => i.objectName === "codePanel")) !== null);
        tryCompare(panel, "status", Loader.Ready);
        verify(String(panel.source).endsWith("/selection/" + data.file), String(panel.source));
        const model = panel.item.model;
        tryVerify(() => model.ready);
        tryCompare(model, "count", data.count, 5000);
        settled(panel.item);
        pageShot("code-picker-" + data.file.replace(".qml", ""));
        if (data.text === "") {
            keyClick(Qt.Key_Escape);
            tryVerify(() => result === null);
            return;
        }
        const ticket = model.code;
        verify(ticket !== "");
        const buttons = inOverlay(i => i.objectName === "pickerButtons");
        mouseClick(buttons.children[0]);
        tryVerify(() => result !== "pending");
        compare(result, ticket);
    }

    // At 800 × 600 every selection page opens at its top: no scroll to the item that takes the
    // focus as it opens, and none when stored tickets sit below a header that grows as its
    // draw tile loads.
    function test_pagesOpenAtTheTop() {
        resize(800, 600);
        const scrolled = item => {
            const out = [];
            const stack = [item];
            while (stack.length > 0) {
                const i = stack.pop();
                if (i instanceof Flickable && i.visible && Math.abs(i.contentY - i.originY) > 0.5)
                    out.push(i.objectName + " at " + (i.contentY - i.originY));
                for (let k = 0; k < i.children.length; ++k)
                    stack.push(i.children[k]);
            }
            return out;
        };
        for (const game of ["dlt", "ssq", "qlc", "x15", "qxc", "pl5", "pl3", "kl8", "3d"]) {
            open("/tools_" + game + "_code_select");
            tryVerify(() => page.model.ready, 10000, game);
            compare(scrolled(page), [], game);
            if (page.model.list.length === 0)
                page.model.randomCode(3);
            tryVerify(() => page.model.list.length > 0, 5000, game + " has tickets");
            // Open again over the stored tickets; the header settles once its tile has a draw.
            Router.go("/");
            tryCompare(app.stack, "depth", 1);
            open("/tools_" + game + "_code_select");
            tryVerify(() => page.model.ready && page.model.list.length > 0, 10000, game);
            const tile = findChild(page, "latestTile");
            if (tile)
                tryVerify(() => tile.model.loaded, 10000, game + " draw tile");
            tryVerify(() => findChild(page, "ticketList").count > 0, 5000, game + " lines shown");
            compare(scrolled(page), [], game + " over stored tickets");
        }
        resize(test.width, test.height);
    }
}
