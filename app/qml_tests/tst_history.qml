import QtQuick
import QtQuick.Controls
import QtTest
import Kelto.App
import Kelto.Testing

// The draw history ("/lot_code_his") on the real server's 双色球 draws: the start query, the
// open first row and its one details request, the query sheet's modes, the saved query; the
// query editor's fields, the issue picker and the latest-draw tile; screenshots in both themes.
TestKit {
    id: test

    name: "History"
    width: 1000
    height: 1000

    AppRoot {
        id: app
        anchors.fill: parent
    }

    property Item page: app.stack.currentItem

    function init() {
        TestHooks.resetSettings();
        idle();
        for (const key of ["2_query", "2_issue"]) {
            TestHooks.clearKey(key);
            idle();
        }
        Router.go("/");
        tryCompare(app.stack, "depth", 1);
        app.snackBar.dismiss();
        TestHooks.resetRequests();
    }

    function cleanupTestCase() {
        TestHooks.resetSettings();
        idle();
    }

    function details() {
        return TestHooks.targets("/v1/query").filter(t => t.indexOf("issue=") >= 0);
    }

    function queries() {
        return TestHooks.targets("/v1/query").filter(t => t.indexOf("issue=") < 0);
    }

    function openHistory(rows) {
        Router.push("/lot_code_his", Games.IdSsq);
        tryCompare(app.stack, "busy", false);
        compare(page.routePath, "/lot_code_his");
        tryVerify(() => page.model.game === Games.IdSsq && !page.model.busy
                  && (rows === 0 || page.model.count > 0), 10000);
    }

    // The history and the start page tell how old the stored draws are, and, by the clock,
    // whether they are up to date: the 双色球 draws end with 2026096 of 2026-08-20, the next
    // issue closes on 2026-08-23.
    function test_drawAge_data() {
        return [{ tag: "the day after the newest draw", now: "2026-08-21T12:00:00+08:00",
                  text: "开奖数据截至 2026-08-20" },
                { tag: "past the next draw", now: "2026-12-28T12:00:00+08:00",
                  text: "开奖数据截至 2026-08-20，不是最新：请刷新或设置数据服务器" }];
    }

    function test_drawAge(data) {
        AppClock.setNow(new Date(data.now));
        openHistory();
        let line = null;
        tryVerify(() => (line = findChild(page.list, "drawAge")) !== null && line.text !== "", 10000,
                  "the history's line");
        tryCompare(line, "text", data.text);
        shot("history-draw-age-" + (line.age.stale ? "stale" : "current"));
        Router.go("/");
        tryCompare(app.stack, "depth", 1);
        // The start page's line, made at the start, reads again under the fixed clock.
        const lines = all(app.stack.currentItem, "drawAge");
        compare(lines.length, 1);
        lines[0].age.init(Games.IdSsq);
        tryCompare(lines[0], "text", data.text);
        verify(lines[0].visible);
        AppClock.setNow(new Date(NaN));
    }

    function panel(i) {
        page.list.positionViewAtIndex(i, ListView.Contain);
        const row = page.list.itemAtIndex(i);
        verify(row, "row " + i);
        return findChild(row, "panel");
    }

    function openSheet() {
        page.showQuerySheet();
        // `opened`, not the slide's end: it turns true a moment later, and the cases check it.
        tryVerify(() => page.sheet.opened, 5000, "the query sheet has opened");
        tryVerify(() => page.queryContent.ready, 10000, "the saved query has come");
        return page.queryContent;
    }

    function runFromSheet(content) {
        TestHooks.resetRequests();
        mouseClick(content.queryButton);
    }

    Component {
        id: editor
        QueryContent {
            width: 700
            game: Games.IdSsq
            showQueryButton: true
        }
    }

    Component {
        id: spy
        SignalSpy {}
    }

    function test_startQueryAndOpenFirstRow() {
        openHistory();
        compare(queries(), ["/v1/query?id=2&by=0&limit=30&offset=0"]);
        compare(page.model.count, 30);
        const first = panel(0);
        compare(first.issue, 2026096);
        compare(first.dateText, "08-20(周四)");
        compare(texts(balls(first)), "01 04 16 22 26 31 04");
        verify(first.expansion.expanded);
        verify(!panel(1).expansion.expanded);
        tryVerify(() => details().length === 1);
        compare(details(), ["/v1/query?id=2&issue=2026096"]);
        const body = findChild(first, "details");
        tryVerify(() => body && !body.model.busy);
        // 2026096 comes after the last published figures.
        verify(findChild(body, "noDetails").visible);
        compare(findChild(body, "noDetailsText").text, "本期暂无奖级数据");
        panel(0).expansion.toggleExpansion();
        tryVerify(() => findChild(panel(0), "details") === null);  // dropped once closed
        verify(!page.model.getExpanded(0));
        panel(0).expansion.toggleExpansion();
        tryVerify(() => details().length === 2);
        compare(details()[1], "/v1/query?id=2&issue=2026096");
        shot("history-light");
        Theme.changeDarkMode(true);
        shot("history-dark");
        Theme.changeDarkMode(false);
    }

    Component {
        id: detailsComponent
        CodeDetailsWidget {
            width: 700
            game: Games.IdSsq
        }
    }

    // The published figures in the draw details: levels, sales only, nothing.
    function test_drawDetailsFigures_data() {
        return [
            { tag: "2024085 with levels", issue: 2024085, levels: 6, first: "一等奖", money: "345,948,072" },
            { tag: "2026095 sales only", issue: 2026095, levels: 0, money: "347,737,104" },
            { tag: "2026096 none", issue: 2026096, levels: -1 }
        ];
    }

    function test_drawDetailsFigures(data) {
        const body = createTemporaryObject(detailsComponent, test, { issue: data.issue });
        tryVerify(() => body.model.loaded || body.model.error, 5000);
        tryVerify(() => !body.model.busy);
        const empty = findChild(body, "noDetails");
        if (data.levels < 0) {
            verify(empty.visible);
            compare(findChild(body, "noDetailsText").text, "本期暂无奖级数据");
            return;
        }
        verify(!empty.visible);
        verify(findChild(body, "moneyLine").text.indexOf(data.money) >= 0,
               findChild(body, "moneyLine").text);
        compare(body.model.levels.length, data.levels);
        compare(findChild(body, "noLevels").visible, data.levels === 0);
        compare(findChild(body, "prizeTable").visible, data.levels > 0);
        if (data.levels > 0)
            compare(body.model.levels[0].name, data.first);
    }

    function test_sheetModes_data() {
        return [
            { tag: "按年份 2025", tab: 4, set: c => { c.q.year = 2025; }, rows: 151, first: 2025151, last: 2025001,
              query: "by=4&year=2025" },
            { tag: "按同期 1", tab: 5, set: c => { c.q.issueSame = 1; }, rows: 24, first: 2026001, last: 2003001,
              query: "by=5&issue_same=1" },
            { tag: "按星期 周一", tab: 3, set: c => { c.q.toggleWeek(0); }, rows: 0,
              query: "by=3&week=1,,,,,,&offset=0&limit=30" }
        ];
    }

    function test_sheetModes(data) {
        openHistory();
        const content = openSheet();
        content.tabs.currentIndex = data.tab;
        data.set(content);
        runFromSheet(content);
        tryCompare(page.sheet, "position", 0);
        tryVerify(() => queries().length === 1);
        compare(queries()[0], "/v1/query?id=2&" + data.query);
        tryVerify(() => !page.model.busy);
        compare(page.model.count, data.rows);
        if (data.rows > 0) {
            compare(page.model.getHis(0).issue, data.first);
            compare(page.model.getHis(data.rows - 1).issue, data.last);
        } else {
            verify(findChild(page, "emptyText").visible);
        }
        // The page opened again starts from the query run last.
        Router.pop();
        tryCompare(app.stack, "busy", false);
        TestHooks.resetRequests();
        openHistory(data.rows);
        compare(queries(), ["/v1/query?id=2&" + data.query]);
    }

    function test_yearWheelTurnsByKey() {
        openHistory();
        const content = openSheet();
        content.tabs.currentIndex = 4;
        const wheel = findChild(content, "yearWheel");
        const year = new Date().getFullYear();
        compare(wheel.value, year);
        mouseClick(wheel);
        tryVerify(() => wheel.activeFocus);
        keyClick(Qt.Key_Up);
        tryCompare(content.q, "year", year - 1);
        keyClick(Qt.Key_Down);
        tryCompare(content.q, "year", year);
        shot("history-sheet-light");
        Theme.changeDarkMode(true);
        shot("history-sheet-dark");
        Theme.changeDarkMode(false);
        keyClick(Qt.Key_Escape);
        tryCompare(page.sheet, "position", 0);
    }

    function test_noWeekdayRefuses() {
        openHistory();
        const content = openSheet();
        content.tabs.currentIndex = 3;
        runFromSheet(content);
        tryVerify(() => inOverlay(i => i.text === "星期 至少选择一项！") !== null);
        compare(queries(), []);
        clickPopupText("确定");
        tryVerify(() => inOverlay(i => i.text === "星期 至少选择一项！") === null);
        compare(queries(), []);
        verify(page.sheet.opened);
        content.forceActiveFocus();
        keyClick(Qt.Key_Escape);
        tryCompare(page.sheet, "position", 0);
    }

    function test_limitChipRunsAndCloses() {
        openHistory();
        const content = openSheet();
        runFromSheet(content);
        tryCompare(page.sheet, "position", 0);
        openSheet();
        TestHooks.resetRequests();
        mouseClick(findChild(content, "limitChip60"));
        tryCompare(page.sheet, "position", 0);
        tryVerify(() => queries().length === 1);
        compare(queries()[0], "/v1/query?id=2&by=0&limit=60&offset=0");
        tryCompare(page.model, "count", 60);
    }

    // 七星彩's seventh number runs to 14; a draw served as "783856+12" shows seven balls as one
    // served as "4965087" does, and every draw of the shipped history reads as data/draws has it.
    function test_sevenStarDrawsAsSevenBalls() {
        Router.push("/lot_code_his", Games.IdQxc);
        tryCompare(app.stack, "busy", false);
        tryVerify(() => page.model.game === Games.IdQxc && !page.model.busy && page.model.count > 0,
                  10000);
        const latest = panel(0);
        const past = panel(1);
        compare(latest.issue, 2026093);
        compare(past.issue, 2026092);
        compare(texts(balls(latest)), "4 9 6 5 0 8 7");
        tryCompare(balls(past), "length", 7);
        compare(texts(balls(past)), "7 8 3 8 5 6 12");
        for (let i = 0; i < 7; ++i)
            compare(balls(past)[i].color, balls(latest)[i].color, "ball " + i);
        verify(balls(past)[6].color !== balls(past)[5].color);

        const csv = TestHooks.readFile(TestHooks.sourceDir() + "/data/draws/qxc.csv").trim().split("\n");
        const shipped = {};
        for (const line of csv.slice(1)) {
            const cells = line.split(",");
            shipped[cells[0]] = cells[2];
        }
        const all = Object.keys(shipped).length;
        compare(all, 3377);
        const q = page.model.queryItem;
        q.limit = 9999;
        page.model.updateQ(q);
        tryVerify(() => !page.model.busy && page.model.count === all, 20000);
        for (let i = 0; i < all; ++i) {
            const draw = page.model.getHis(i);
            const code = Codes.fromString(draw.code, Games.IdQxc);
            compare(code.front.length + "+" + code.back.length, "6+1", draw.code);
            compare(code.front.concat(code.back).join(" "), shipped[String(draw.issue)],
                    String(draw.issue));
        }
    }

    // The number fields take digits only, as many as their range has; a number out of the
    // range they query is marked and not used, and leaving the field shows what it queries.
    function test_numberFields_data() {
        return [
            { tag: "limit 3", field: "limitField", text: "3", key: "limit", typed: "3", marked: true, want: 30 },
            { tag: "limit 0", field: "limitField", text: "0", key: "limit", typed: "0", marked: true, want: 30,
              shot: "history-limit-marked" },
            { tag: "limit 12", field: "limitField", text: "12", key: "limit", typed: "12", marked: false, want: 12 },
            { tag: "limit 99999999", field: "limitField", text: "99999999", key: "limit", typed: "9999", marked: false,
              want: 9999 },
            { tag: "limit letters", field: "limitField", text: "abc", key: "limit", typed: "", marked: true, want: 30 },
            // 4 and 40 are taken as they are typed; 400 is not.
            { tag: "same 400", field: "sameField", text: "400", key: "issueSame", typed: "400", marked: true, want: 40 },
            { tag: "same 365", field: "sameField", text: "365", key: "issueSame", typed: "365", marked: false, want: 365 },
            { tag: "same letter", field: "sameField", text: "x", key: "issueSame", typed: "", marked: true, want: 1 }
        ];
    }

    function test_numberFields(data) {
        const q = createTemporaryObject(editor, app, {});
        tryVerify(() => q.ready);
        q.tabs.currentIndex = data.field === "limitField" ? 0 : 5;
        const field = findChild(q, data.field);
        mouseClick(field);
        tryVerify(() => field.activeFocus);
        field.selectAll();
        keyClick(Qt.Key_Delete);
        for (const ch of data.text)
            keyClick(ch);
        compare(field.text, data.typed);
        compare(field.marked, data.marked);
        compare(q.q[data.key], data.want);
        if (data.shot)
            shot(data.shot, q);
        q.queryButton.forceActiveFocus();
        compare(field.text, String(data.want));
        verify(!field.marked);
    }

    // The saved query comes from the server after the panel is made and writes the fields: what
    // was typed before it would be undone, so until then no field takes the keyboard.
    function test_fieldsWaitForTheSavedQuery() {
        TestHooks.putKey("2_query", JSON.stringify({ q: { by: 0, limit: 50 } }));
        idle();
        const q = createTemporaryObject(editor, app, {});
        const field = findChild(q, "limitField");
        field.forceActiveFocus();
        verify(!q.ready);
        verify(!field.activeFocus, "a field takes the keyboard before the saved query");
        tryVerify(() => q.ready, 10000);
        compare(field.text, "50");
        field.forceActiveFocus();
        verify(field.activeFocus);
        keyClick(Qt.Key_End);
        keyClick(Qt.Key_8);
        compare(field.text, "508");
    }

    function test_panelWithoutButtonReportsEachChange() {
        const own = createTemporaryObject(editor, app, { showQueryButton: false });
        const reports = createTemporaryObject(spy, test, { target: own, signalName: "reported" });
        tryVerify(() => own.ready);
        own.tabs.currentIndex = 6;
        compare(reports.count, 1);
        compare(own.q.by, 6);
        mouseClick(findChild(own, "weiChip5"));
        compare(reports.count, 2);
        compare(own.q.queryString, "by=6&issue_wei=0,5&limit=30");
        mouseClick(findChild(own, "weiChip0"));
        compare(own.q.queryString, "by=6&issue_wei=5&limit=30");
        compare(own.q.summary, "5 30 期");
        // Ctrl+Tab and Ctrl+Shift+Tab switch tabs.
        findChild(own, "weiChip0").forceActiveFocus();
        keyClick(Qt.Key_Tab, Qt.ControlModifier);
        compare(own.tabs.currentIndex, 0);
        keyClick(Qt.Key_Backtab, Qt.ControlModifier | Qt.ShiftModifier);
        compare(own.tabs.currentIndex, 6);
    }

    // 按期号 takes typed issues: Enter queries, a reversed range is turned round, a field
    // without a seven-digit issue is marked and nothing is sent.
    function test_typedIssueRange_data() {
        return [
            { tag: "forward", from: "2024083", to: "2024085", fields: ["2024083", "2024085"], rows: 3,
              first: 2024085, last: 2024083 },
            { tag: "reversed", from: "2024083", to: "2020100", fields: ["2020100", "2024083"], rows: 569,
              first: 2024083, last: 2020100 },
            { tag: "short", from: "20240", to: "2024085", marked: "issueMinField" }
        ];
    }

    function test_typedIssueRange(data) {
        openHistory();
        const content = openSheet();
        content.tabs.currentIndex = 1;
        const from = findChild(content, "issueMinField");
        const to = findChild(content, "issueMaxField");
        for (const [field, text] of [[from, data.from], [to, data.to]]) {
            mouseClick(laidOut(field));
            tryVerify(() => field.activeFocus);
            field.selectAll();
            keyClick(Qt.Key_Delete);
            for (const ch of text)
                keyClick(ch);
        }
        TestHooks.resetRequests();
        keyClick(Qt.Key_Return);
        if (data.marked) {
            // Enter's handler has run (it marked the field); a query would have started in it.
            verify(findChild(content, data.marked).marked);
            compare(queries(), []);
            verify(page.sheet.opened);
            keyClick(Qt.Key_Escape);
            tryCompare(page.sheet, "position", 0);
            return;
        }
        compare([from.text, to.text], data.fields);
        tryCompare(page.sheet, "position", 0);
        tryVerify(() => queries().length === 1);
        compare(queries()[0], "/v1/query?id=2&by=1&issue_min=" + data.fields[0] + "&issue_max=" + data.fields[1] + "&offset=0");
        tryVerify(() => !page.model.busy && page.model.count > 0, 10000);
        compare(page.model.count, data.rows);
        compare(page.model.getHis(0).issue, data.first);
        compare(page.model.getHis(data.rows - 1).issue, data.last);
    }

    // The picker behind the button: its years end at the newest draw's, a click below the
    // units' middle row changes the issue by one.
    // The round buttons on the accent (查询奖号, the sheet's 查询) draw their icons to read on it.
    function test_accentButtonsRead_data() {
        return [{ tag: "light", dark: false }, { tag: "dark", dark: true }];
    }

    function test_accentButtonsRead(data) {
        Theme.changeDarkMode(data.dark);
        openHistory();
        const content = openSheet();
        for (const button of [named(page, "floatingButton"), named(content, "queryButton")]) {
            const ink = button.contentItem.color;
            const fill = button.background.color;
            verify(contrast(ink, fill) >= 4.5, button.objectName + ": " + ink + " on " + fill);
        }
        keyClick(Qt.Key_Escape);
        tryCompare(page.sheet, "position", 0);
        Theme.changeDarkMode(false);
    }

    function test_issueRangePicker() {
        openHistory();
        const content = openSheet();
        content.tabs.currentIndex = 1;
        mouseClick(laidOut(findChild(content, "issueMinPicker")));
        let units = null;
        tryVerify(() => (units = inOverlay(i => i.objectName === "unitsWheel")) !== null);
        waitOpened(popupOf(units), "the picker");
        const year = inOverlay(i => i.objectName === "yearWheel");
        compare(year.to, 2026);
        const text = inOverlay(i => i.objectName === "issueText");
        const before = units.value;
        mouseClick(units, units.width / 2, units.height * 5 / 6);
        tryCompare(units, "value", (before + 1) % 10);
        // At rest, the wheel keeps the value the click gave it.
        standing(units.currentItem, "the turned wheel");
        compare(units.value, (before + 1) % 10);
        verify(text.text.endsWith(String((before + 1) % 10) + " 期"), text.text);
        // The wheel turns it although the picker shows above the modal sheet; the sheet stays
        // open under it and modal again once the picker has gone.
        verify(!page.sheet.modal, "the sheet is not modal under the picker");
        mouseWheel(units, units.width / 2, units.height / 2, 0, -120);
        tryCompare(units, "value", (before + 2) % 10, 5000);
        verify(text.text.endsWith(String((before + 2) % 10) + " 期"), text.text);
        keyClick(Qt.Key_Escape);
        waitGone(popupOf(units), "the picker");
        verify(page.sheet.opened);
        compare(page.sheet.modal, true);
        keyClick(Qt.Key_Escape);
        tryCompare(page.sheet, "position", 0);
    }

    // The picker opens at the issue typed in its field, and 确定 writes only the picked end:
    // an issue typed in the other field stays.
    function test_issuePickerTakesTypedIssues() {
        openHistory();
        const content = openSheet();
        content.tabs.currentIndex = 1;
        const from = findChild(content, "issueMinField");
        const to = findChild(content, "issueMaxField");
        for (const [field, text] of [[from, "2024083"], [to, "2024085"]]) {
            mouseClick(laidOut(field));
            tryVerify(() => field.activeFocus);
            field.selectAll();
            keyClick(Qt.Key_Delete);
            for (const ch of text)
                keyClick(ch);
        }
        mouseClick(laidOut(findChild(content, "issueMinPicker")));
        let widget = null;
        tryVerify(() => (widget = inOverlay(i => i.objectName === "issueText")) !== null);
        waitOpened(popupOf(widget), "the picker");
        compare(widget.text, "2024~083 期");
        keyClick(Qt.Key_Return);
        waitGone(popupOf(widget), "the picker");
        // The pick reaches the query when the picker's answer comes, after its window has gone.
        tryCompare(content.q, "issueMin", 2024083);
        compare([from.text, to.text], ["2024083", "2024085"]);
        mouseClick(laidOut(findChild(content, "issueMaxPicker")));
        tryVerify(() => (widget = inOverlay(i => i.objectName === "issueText")) !== null);
        waitOpened(popupOf(widget), "the picker");
        compare(widget.text, "2024~085 期");
        keyClick(Qt.Key_Escape);
        waitGone(popupOf(widget), "the picker");
        compare([from.text, to.text], ["2024083", "2024085"]);
        keyClick(Qt.Key_Escape);
        tryCompare(page.sheet, "position", 0);
    }

    // 按日期 starts on the newest stored draw's date (双色球 2026096 of 2026-08-20), not on
    // today's, which has no draw yet; a range in use stays as chosen.
    function test_dateTabStartsOnTheNewestDraw() {
        const q = createTemporaryObject(editor, app, {});
        tryVerify(() => q.ready);
        const day = d => Qt.formatDate(d, "yyyy-MM-dd");
        tryVerify(() => day(q.q.dateMax) === "2026-08-20", 10000, day(q.q.dateMax));
        compare(day(q.q.dateMin), "2026-06-21");
        q.tabs.currentIndex = 2;
        shot("history-query-dates", q);
        compare(q.q.by, 2);
        q.q.dateMax = new Date(2026, 11, 1);
        q._datesByNewest();
        compare(day(q.q.dateMax), "2026-12-01");
    }

    function test_issuePicker() {
        let result = "pending";
        Helpers.showIssuePicker(app, 2021001).then(r => result = r);
        let widget = null;
        tryVerify(() => (widget = inOverlay(i => i.objectName === "issueText")) !== null);
        compare(widget.text, "2021~001 期");
        const units = inOverlay(i => i.objectName === "unitsWheel");
        compare(units.currentIndex, 1);
        units.currentIndex = 5;
        compare(widget.text, "2021~005 期");
        const year = inOverlay(i => i.objectName === "yearWheel");
        compare(year.count, new Date().getFullYear() + 1 - 1997 + 1);
        waitOpened(popupOf(widget), "the issue picker");
        keyClick(Qt.Key_Return);
        tryVerify(() => result !== "pending");
        compare(result, 2021005);
        result = "pending";
        Helpers.showIssuePicker(app, 2021001).then(r => result = r);
        tryVerify(() => (widget = inOverlay(i => i.objectName === "issueText")) !== null);
        waitOpened(popupOf(widget), "the issue picker");
        keyClick(Qt.Key_Escape);
        tryVerify(() => result !== "pending");
        compare(result, null);
    }

    Component {
        id: detailsView
        Rectangle {
            property alias game: list.game
            readonly property alias details: model
            readonly property alias list: list
            width: 640
            height: list.implicitHeight
            color: Theme.dark ? "#424242" : "#ffffff"
            CodeDetailsModel {
                id: model
            }
            CodeDetailsList {
                id: list
                width: parent.width
                details: model
                game: Games.IdSsq
            }
        }
    }

    function tableText(table) {
        const out = [];
        for (let i = 0; findChild(table, "level" + i); ++i)
            out.push([findChild(table, "level" + i).text, findChild(table, "count" + i).text,
                      findChild(table, "prize" + i).text].join(" "));
        return out.join("|");
    }

    function test_detailsViews() {
        const ssq = createTemporaryObject(detailsView, app, { y: 60, game: Games.IdSsq });
        verify(ssq.details.setDetailsJson(JSON.stringify({
            c: "01 04 16 22 26 31+04", d: "2026-08-20T21:15:00+08:00", i: 2026096, s: 1234567, b: 1,
            l: [{ c: 7, b: 5000000, n: "一等奖" }, { c: 1234, b: 5.6, n: "六等奖" }],
            k: [{ c: 1, b: 1, n: "k" }] })));
        compare(findChild(ssq, "moneyLine").text.replace(/<[^>]*>/g, "").replace(/&nbsp;/g, " "),
                "销量：1,234,567 元  滚存：1 元");
        compare(tableText(findChild(ssq, "prizeTable")), "一等奖 7 5,000,000|六等奖 1,234 6");
        const kl8 = createTemporaryObject(detailsView, app, { y: 200, game: Games.IdKl8 });
        verify(kl8.details.setDetailsJson(JSON.stringify({
            c: "01 02", d: "2026-08-20T21:30:00+08:00", i: 2026220, s: 9000000,
            l: [{ c: 2, b: 5000000, n: "x10z10" }, { c: 30, b: 8000, n: "x10z8" },
                { c: 9, b: 4.6, n: "x1z1" }, { c: 5, b: 10, n: "x2z2" }] })));
        const table = findChild(kl8, "kl8Table");
        compare(tableText(table), "中10 2 5,000,000|中8 30 8,000");
        mouseClick(findChild(kl8, "pick1"));
        compare(tableText(table), "中1 9 5");
        shot("details-light");
        Theme.changeDarkMode(true);
        shot("details-dark");
        Theme.changeDarkMode(false);
        verify(!ssq.details.setDetailsJson(JSON.stringify({ c: "1", d: "2026-08-20" })));
        verify(!ssq.details.loaded);
    }

    Component {
        id: tile
        LastCodeTile {
            width: 600
            game: Games.IdSsq
        }
    }

    function test_latestTile() {
        const t = createTemporaryObject(tile, app, { y: 60 });
        tryVerify(() => t.model.loaded);
        compare(t.model.issue, 2026096);
        t.forceActiveFocus();
        keyClick(Qt.Key_Right);  // at the latest: stays
        compare(t.model.offset, 0);
        keyClick(Qt.Key_Left);
        keyClick(Qt.Key_Left);
        keyClick(Qt.Key_Right);
        compare(t.model.offset, 1);
        tryCompare(t.model, "issue", 2026095);
        tryCompare(t.model, "code", "04 06 14 21 22 33+16");
        compare(texts(balls(t)), "04 06 14 21 22 33 16");
        // A drag to the right steps one draw earlier.
        const header = t.header;
        mouseDrag(header, 100, 24, 120, 0);
        tryCompare(t.model, "offset", 2);
        let path = "pending";
        t.capture().then(p => path = p);
        tryVerify(() => path !== "pending", 5000);
        const now = new Date();
        verify(path.endsWith("/drawdesk/走势截图/" + Qt.formatDate(now, "yyyy-MM") + "/" + now.getDate()
                             + "/双色球/00_00_最新开奖.png"), path);
        const size = TestHooks.imageSize(path);
        compare(size.width, Math.round(t.width * 3));
        compare(size.height, Math.round(t.height * 3));
    }
}
