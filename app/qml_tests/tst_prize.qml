import QtQuick
import QtQuick.Controls
import QtTest
import Kelto.App
import Kelto.Testing

// The prize calculators, the prize tables and the bet-multiple planner on the real QML,
// models and server: bets and cost as the inputs change, the number dialogs by mouse and
// keyboard, a draw picked from the 双色球 history and its prize levels, the tile layout at
// two widths, the tables of several games and the planner's plan and kept inputs.
TestKit {
    id: test

    name: "Prize"
    width: 1000
    height: 900

    AppRoot {
        id: app
        width: test.width
        height: test.height
    }

    property Item page: app.stack.currentItem
    // The text of the snack bar while it shows one.
    readonly property string snack: app.snackBar.visible && app.snackBar.contentItem.item ? app.snackBar.contentItem.item.text : ""
    readonly property Item calc: page && page.calculator ? page.calculator : null

    function resize(w, h) {
        const window = app.Window.window;
        window.width = w;
        window.height = h;
        app.width = w;
        app.height = h;
        tryCompare(window, "width", w);
        tryCompare(window, "height", h);
        laidOut(app);
    }

    function open(path, argument) {
        Router.go("/");
        tryCompare(app.stack, "depth", 1);
        Router.push(path, argument);
        tryCompare(app.stack, "busy", false);
        compare(page.routePath, path);
        tryVerify(() => page._laidOut);
    }

    // A calculator with no stored inputs.
    function openFresh(path, game) {
        LocalPrefs.setValue("c_b_" + game, "");
        open(path);
        tryVerify(() => calc && calc.model.ready);
    }

    function plain(text) {
        return text.replace(/<[^>]*>/g, "");
    }

    function costText() {
        return plain(named(calc, "cost").text);
    }

    function tile(key) {
        return named(calc, "tile_" + key);
    }

    function tileValue(key) {
        return Number(named(tile(key), "tileValue").text);
    }

    // Opens the tile's dialog and taps the ball of `n`.
    function pick(key, n) {
        const t = tile(key);
        t.forceActiveFocus();
        mouseClick(t);
        const dialog = t.dialog;
        tryCompare(dialog, "opened", true);
        const ball = dialog.contentItem.item.list.balls().find(b => b.value === n);
        verify(ball, "ball " + n);
        mouseClick(laidOut(ball));
        tryCompare(dialog, "visible", false);
    }

    function cleanup() {
        Theme.changeDarkMode(false);
        resize(test.width, test.height);
    }

    function test_freshDltCostAndAppend() {
        openFresh("/tools_dlt_bonus", Games.IdDlt);
        verify(!named(page, "chooser").visible, "no game chooser on a game's own route");
        compare(page.title, "奖金计算器 - 大乐透");
        compare(costText(), "共计 1 注，共计 2元");
        mouseClick(named(calc, "append"));
        compare(costText(), "共计 1 注，共计 3元");
        // The result shows after "计算奖金" and any change hides it again.
        mouseClick(named(calc, "compute"));
        verify(named(calc, "result").visible);
        compare(findChild(calc, "levelRow0").rowText, "一等奖 浮动 1 -");
        mouseClick(named(calc, "append"));
        verify(!named(calc, "result").visible, "a change hides the result");
        mouseClick(named(calc, "compute"));
        verify(named(calc, "result").visible);
        mouseClick(named(calc, "kind2"));
        verify(!named(calc, "result").visible, "a change of kind hides the result");
        compare(costText(), "共计 3 注，共计 6元");
    }

    function test_numberDialogClosesAfterTheTap() {
        openFresh("/tools_ssq_bonus", Games.IdSsq);
        const t = tile("red");
        compare(named(t, "tileLabel").text, " 红球 ");
        mouseClick(t);
        tryCompare(t.dialog, "opened", true);
        compare(t.dialog.title, "红球 - 个数");
        const list = t.dialog.contentItem.item.list;
        compare(list.balls().map(b => b.label).join(" "), Array.from({
            length: 28
        }, (_, i) => String(6 + i)).join(" "));
        mouseClick(list.balls().find(b => b.value === 33));
        compare(tileValue("red"), 33, "the pick is taken at once");
        verify(t.dialog.visible, "the dialog stays for 210 ms");
        tryCompare(t.dialog, "visible", false);
        compare(costText(), "共计 1107568 注，共计 2,215,136元");
    }

    function test_keyboard() {
        openFresh("/tools_ssq_bonus", Games.IdSsq);
        const t = tile("blue");
        t.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Return);
        tryCompare(t.dialog, "opened", true);
        // The current number has the focus; Right moves on, Enter picks.
        keyClick(Qt.Key_Right);
        keyClick(Qt.Key_Right);
        keyClick(Qt.Key_Return);
        compare(tileValue("blue"), 3);
        tryCompare(t.dialog, "visible", false);
        tryVerify(() => t.activeFocus, 5000, "the focus returns to the tile");
        compare(costText(), "共计 3 注，共计 6元");
        // Tab walks to the next tile; Enter on the compute button computes.
        keyClick(Qt.Key_Tab);
        verify(tile("redHit").activeFocus || named(calc, "compute").activeFocus || tile("blueHit").activeFocus);
        named(calc, "compute").forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Return);
        verify(named(calc, "result").visible);
    }

    function test_drawFromHistoryAndPrizeLevels() {
        openFresh("/tools_bonus", Games.IdSsq);
        verify(named(page, "chooser").visible);
        compare(page.selected, 0);
        compare(page.title, "奖金计算器 - 双色球");
        const drawTile = named(calc, "lastCodeTile");
        compare(named(drawTile, "pickHint").text, "点击选择开奖号!");
        mouseClick(drawTile);
        tryCompare(drawTile.sheet, "position", 1);
        let first = null;
        tryVerify(() => (first = inOverlay(i => i.objectName === "recent0")) !== null, 5000);
        compare(first.issue, 2026096);
        mouseClick(first);
        tryCompare(drawTile.sheet, "visible", false);
        tryVerify(() => named(drawTile, "drawIssue").visible);
        compare(named(drawTile, "drawIssue").issue, 2026096);
        tryVerify(() => texts(balls(named(drawTile, "drawBalls"))) === "01 04 16 22 26 31 04", 3000,
                  texts(balls(named(drawTile, "drawBalls"))));
        pick("red", 7);
        compare(costText(), "共计 7 注，共计 14元");
        compare(tileValue("redHit"), 6);
        compare(tileValue("blueHit"), 1);
        mouseClick(named(calc, "compute"));
        compare(findChild(calc, "levelRow0").rowText, "一等奖 浮动 1 -");
        compare(findChild(calc, "levelRow2").rowText, "三等奖 3,000 6 18,000");
        compare(findChild(calc, "levelRow5").rowText, "六等奖 5 0 0");
        compare(findChild(calc, "totalRow").rowText, "合计 7 18,000");
        compare(named(calc, "floatingNote").text, "另有浮动奖 1 注");
        shots("tools_bonus-ssq-result");
        // The chooser switches the game; the draw stays with the 双色球 inputs.
        mouseClick(named(page, "lotChip1"));
        compare(page.title, "奖金计算器 - 大乐透");
        tryVerify(() => calc && calc.model.game === Games.IdDlt);
        mouseClick(named(page, "lotChip0"));
        tryVerify(() => calc && calc.model.game === Games.IdSsq && calc.model.ready);
        compare(named(named(calc, "lastCodeTile"), "drawIssue").issue, 2026096);
        compare(tileValue("red"), 7);
    }

    function test_hitLimitsAndKept() {
        openFresh("/tools_dlt_bonus", Games.IdDlt);
        mouseClick(named(calc, "kind2"));
        // Back bankers: none chosen, so the banker hit picker offers only 0; drag hits 0 to 2.
        const bd = tile("blueHitDan");
        mouseClick(bd);
        tryCompare(bd.dialog, "opened", true);
        compare(bd.dialog.contentItem.item.list.balls().map(b => b.label).join(" "), "0");
        keyClick(Qt.Key_Escape);
        tryCompare(bd.dialog, "visible", false);
        const bt = tile("blueHitTuo");
        mouseClick(bt);
        tryCompare(bt.dialog, "opened", true);
        compare(bt.dialog.contentItem.item.list.balls().map(b => b.label).join(" "), "0 1 2");
        keyClick(Qt.Key_Escape);
        tryCompare(bt.dialog, "visible", false);
        // Front bankers: drag hits that overflow the bet lower the banker hits at once.
        mouseClick(named(calc, "kind3"));
        pick("redDan", 2);
        pick("redTuo", 8);
        pick("redHitDan", 2);
        pick("redHitTuo", 5);
        compare(tileValue("redHitDan"), 0);
        // Leaving and coming back restores the inputs.
        open("/tools_dlt_bonus");
        tryVerify(() => calc && calc.model.ready);
        compare(calc.model.buyType, 3);
        compare(tileValue("redDan"), 2);
        compare(tileValue("redTuo"), 8);
        compare(tileValue("redHitTuo"), 5);
    }

    function test_tileLayoutFollowsTheWidth() {
        openFresh("/tools_dlt_bonus", Games.IdDlt);
        mouseClick(named(calc, "kind3"));
        resize(760, 900);
        tryVerify(() => calc.wide);
        const y = k => tile(k).mapToItem(null, 0, 0).y;
        compare(y("redDan"), y("redTuo"), "banker and drag share a row from 760");
        compare(y("blueDan"), y("blueTuo"));
        verify(y("blueDan") > y("redDan"));
        shot("tools_dlt_bonus-dan-760");
        resize(420, 900);
        tryVerify(() => !calc.wide && !calc.roomy);
        verify(y("redTuo") > y("redDan"), "one tile a row at 420");
        verify(y("blueDan") > y("redTuo"));
        shot("tools_dlt_bonus-dan-420");
        // Plain tiles: side by side above 420, one above the other at 420.
        mouseClick(named(calc, "kind0"));
        verify(y("blue") > y("red"));
        resize(421, 900);
        tryVerify(() => calc.roomy);
        compare(y("blue"), y("red"));
    }

    function levelTexts() {
        return calc.model.levels.map((l, i) => findChild(calc, "levelRow" + i).rowText);
    }

    // 双色球 8 + 2 with 6 + 1 hit: amounts grouped by thousands and the total beside the
    // floating levels.
    function test_ssqAmountsAndTotal() {
        openFresh("/tools_ssq_bonus", Games.IdSsq);
        pick("red", 8);
        pick("blue", 2);
        pick("redHit", 6);
        pick("blueHit", 1);
        compare(costText(), "共计 56 注，共计 112元");
        mouseClick(named(calc, "compute"));
        compare(levelTexts(), ["一等奖 浮动 1 -", "二等奖 浮动 1 -", "三等奖 3,000 12 36,000",
                               "四等奖 200 27 5,400", "五等奖 10 15 150", "六等奖 5 0 0"]);
        compare(findChild(calc, "totalRow").rowText, "合计 56 41,550");
        compare(named(calc, "floatingNote").text, "另有浮动奖 2 注");
        shots("tools_ssq_bonus-total");
    }

    // The numbers the tile's picker offers, as "first~last".
    function offers(key) {
        const t = tile(key);
        mouseClick(t);
        tryCompare(t.dialog, "opened", true);
        const balls = t.dialog.contentItem.item.list.balls().map(b => b.value);
        keyClick(Qt.Key_Escape);
        tryCompare(t.dialog, "visible", false);
        return balls[0] + "~" + balls[balls.length - 1];
    }

    // The calculators offer only tickets that can exist: a fresh banker form holds a bet, the
    // drag pickers offer from what one bet needs to what the pool has left, and a hit count
    // that makes the other part's impossible lowers it and says so.
    function test_bankerTicketsThatExist() {
        openFresh("/tools_ssq_bonus", Games.IdSsq);
        mouseClick(named(calc, "kind1"));
        compare(costText(), "共计 1 注，共计 2元");
        compare(offers("redTuo"), "5~32");
        pick("redDan", 3);
        compare(offers("redTuo"), "3~30");

        openFresh("/tools_dlt_bonus", Games.IdDlt);
        mouseClick(named(calc, "kind3"));
        compare(costText(), "共计 3 注，共计 6元");
        compare(offers("redTuo"), "4~34");
        pick("blueDan", 1);
        compare(offers("blueTuo"), "1~11");
        pick("redTuo", 6);
        pick("redHitDan", 1);
        verify(!named(calc, "notice").visible);
        pick("redHitTuo", 5);
        compare(tileValue("redHitDan"), 0);
        compare(named(calc, "notice").text, "前区胆码命中已改为 0");
        shot("tools_dlt_bonus-lowered");

        // 七乐彩: with both bankers basic hits, the drags' choice names the special number.
        openFresh("/tools_qlc_bonus", Games.IdQlc);
        mouseClick(named(calc, "kind1"));
        compare(costText(), "共计 1 注，共计 2元");
        pick("redDan", 2);
        compare(offers("redTuo"), "5~28");
        pick("redTuo", 8);
        pick("redHitDan", 2);
        verify(!named(calc, "place1").visible);
        compare(named(calc, "place2").text, "特别号码在拖码中");
        compare(named(calc, "place0").text, "未选");
        shot("tools_qlc_bonus-special-words");
    }

    function specialOffers() {
        const t = tile("blueHit");
        mouseClick(t);
        tryCompare(t.dialog, "opened", true);
        const offered = t.dialog.contentItem.item.list.balls().map(b => b.label).join(" ");
        keyClick(Qt.Key_Escape);
        tryCompare(t.dialog, "visible", false);
        return offered;
    }

    // 七乐彩's special number is one number of the ticket beside its basic hits.
    function test_qlcSpecialNumber() {
        openFresh("/tools_qlc_bonus", Games.IdQlc);
        // The fresh inputs (7 bought, 7 hit) cannot hold the special number: lowered, and said.
        compare(tileValue("blueHit"), 0);
        compare(named(calc, "notice").text, "所选号码均为基本号码命中，特别号码命中已改为 0");
        compare(specialOffers(), "0");
        mouseClick(named(calc, "compute"));
        compare(levelTexts()[0], "一等奖 浮动 1 -");
        pick("red", 8);
        verify(!named(calc, "notice").visible);
        pick("redHit", 6);
        compare(specialOffers(), "0 1");
        pick("blueHit", 1);
        compare(costText(), "共计 8 注，共计 16元");
        mouseClick(named(calc, "compute"));
        compare(levelTexts(), ["一等奖 浮动 0 -", "二等奖 浮动 1 -", "三等奖 浮动 1 -",
                               "四等奖 200 6 1,200", "五等奖 50 0 0", "六等奖 10 0 0",
                               "七等奖 5 0 0"]);
        compare(findChild(calc, "totalRow").rowText, "合计 8 1,200");
        compare(named(calc, "floatingNote").text, "另有浮动奖 2 注");
        pick("red", 9);
        pick("redHit", 5);
        mouseClick(named(calc, "compute"));
        compare(costText(), "共计 36 注，共计 72元");
        compare(levelTexts().slice(3), ["四等奖 200 3 600", "五等奖 50 3 150", "六等奖 10 15 150",
                                        "七等奖 5 5 25"]);
        compare(findChild(calc, "totalRow").rowText, "合计 26 925");
        verify(!named(calc, "floatingNote").visible);
        pick("blueHit", 0);
        mouseClick(named(calc, "compute"));
        compare(levelTexts().slice(3), ["四等奖 200 0 0", "五等奖 50 6 300", "六等奖 10 0 0",
                                        "七等奖 5 20 100"]);
        compare(findChild(calc, "totalRow").rowText, "合计 26 400");

        // Banker and drags: where the special number is, among the parts that can hold it.
        mouseClick(named(calc, "kind1"));
        tryVerify(() => !findChild(calc, "tile_blueHit"), 5000, "no special hit tile on bankers");
        pick("redDan", 2);
        pick("redTuo", 8);
        pick("redHitDan", 1);
        pick("redHitTuo", 4);
        compare(costText(), "共计 56 注，共计 112元");
        verify(named(calc, "specialPlace").visible);
        verify(named(calc, "place1").visible && named(calc, "place2").visible);
        mouseClick(named(calc, "place1"));
        mouseClick(named(calc, "compute"));
        compare(levelTexts().slice(3), ["四等奖 200 4 800", "五等奖 50 0 0", "六等奖 10 24 240",
                                        "七等奖 5 0 0"]);
        compare(findChild(calc, "totalRow").rowText, "合计 28 1,040");
        mouseClick(named(calc, "place2"));
        mouseClick(named(calc, "compute"));
        compare(levelTexts().slice(3), ["四等奖 200 1 200", "五等奖 50 3 150", "六等奖 10 12 120",
                                        "七等奖 5 12 60"]);
        compare(findChild(calc, "totalRow").rowText, "合计 28 530");
        shots("tools_qlc_bonus-dan");
        // Both bankers hit: they cannot hold the special number any more.
        mouseClick(named(calc, "place1"));
        pick("redHitDan", 2);
        verify(!named(calc, "place1").visible);
        verify(named(calc, "place0").checked);
        compare(named(calc, "notice").text, "胆码均为基本号码命中，特别号码已改为未选");
    }

    function test_storedKindNotOffered() {
        LocalPrefs.setValue("c_b_2", "{\"buy_type\":2,\"red_buy\":8}");
        open("/tools_ssq_bonus");
        tryVerify(() => calc && calc.model.ready);
        verify(findChild(calc, "tile_red").visible, "plain tiles");
        verify(named(calc, "kind0").checked);
        compare(costText(), "共计 28 注，共计 56元");
        LocalPrefs.setValue("c_b_2", "");
    }

    Component {
        id: ruleButton
        BonusRuleButton {}
    }

    function openRules(game) {
        const b = createTemporaryObject(ruleButton, app, {
            game: game
        });
        mouseClick(b);
        tryCompare(b.sheet, "position", 1);
        tryVerify(() => b.content !== null);
        return b;
    }

    function test_prizeTables_data() {
        return [
            {
                tag: "大乐透 三等奖",
                game: Games.IdDlt,
                row: 2,
                text: "三等奖 10,000"
            },
            {
                tag: "排列5 一等奖",
                game: Games.IdP5,
                row: 0,
                text: "一等奖 100,000"
            },
            {
                tag: "双色球 一等奖 floats",
                game: Games.IdSsq,
                row: 0,
                text: "一等奖 浮动"
            },
            {
                tag: "任选9场",
                game: Games.IdZc,
                row: 2,
                text: "任选9场\n一等奖 浮动"
            }
        ];
    }

    function test_prizeTables(data) {
        const b = openRules(data.game);
        let row = null;
        tryVerify(() => (row = inOverlay(i => i.objectName === "bonusRow" + data.row)) !== null);
        compare(row.rowText, data.text);
        keyClick(Qt.Key_Escape);
        tryCompare(b.sheet, "position", 0);
    }

    function test_prizeTableSpecialSheets() {
        let b = openRules(Games.IdKl8);
        tryVerify(() => inOverlay(i => i instanceof BaseWidget && i.argument === Games.IdKl8) !== null);
        mouseClick(inOverlay(i => i.objectName === "closeRules"));
        tryCompare(b.sheet, "visible", false);
        b = openRules(Games.IdDcSf);
        verify(inOverlay(i => i.objectName === "noTable" && i.text === "暂无"));
        keyClick(Qt.Key_Escape);
        tryCompare(b.sheet, "visible", false);
        // The 6+1 table draws the front hits in the colour of the settings at its opening.
        const before = Settings.ballColor(Games.IdSsq, 0);
        Settings.setBallColor(Games.IdSsq, 0, "#00ff00");
        idle();
        b = openRules(Games.IdSsq);
        verify(inOverlay(i => i.objectName === "patternBall" && String(i.color) === "#00ff00"),
               "a front hit in the new colour");
        Settings.setBallColor(Games.IdSsq, 0, before);
        idle();
        b.sheet.close();
        tryCompare(b.sheet, "visible", false);
        b = openRules(Games.IdDlt);
        shots("bonus-rule-dlt");
        b.sheet.close();
        tryCompare(b.sheet, "visible", false);
    }

    function clearPlanner() {
        for (const k of ["oneBonus", "hasBuy", "buyNum", "buyIssue", "startMul", "oneMoney", "profit", "profitValue",
                         "profitIssue", "profitValue1", "profitValue2", "slv", "sll"])
            LocalPrefs.setValue("tools_mul_code_" + k, "");
    }

    function typeInto(key, text) {
        const f = named(page, "field_" + key);
        f.forceActiveFocus();
        f.selectAll();
        keySequence(StandardKey.Delete);
        for (const c of text)
            keyClick(c);
        return f;
    }

    function test_planner() {
        clearPlanner();
        open("/Multiply");
        tryVerify(() => page.plan.ready);
        compare(named(page, "lotBox").currentText, "排列三");
        compare(named(page, "levelBox").currentText, "直选");
        compare(named(page, "field_oneBonus").text, "1040");
        // Switching the game keeps a play that the new game has, else takes its first play.
        page.plan.changeSelectedLotValue("福彩3D");
        compare(named(page, "levelBox").currentText, "直选");
        compare(named(page, "field_oneBonus").text, "1040");
        page.plan.changeSelectedLotValue("上海时时乐");
        compare(named(page, "levelBox").currentText, "三位数单选3");
        compare(named(page, "field_oneBonus").text, "980");
        // The game box by keyboard: Up walks back from 上海时时乐 (8th) to 快3 (3rd).
        const box = named(page, "lotBox");
        box.forceActiveFocus(Qt.TabFocusReason);
        for (let i = 0; i < 5; ++i)
            keyClick(Qt.Key_Up);
        tryCompare(box, "currentText", "快3");
        compare(named(page, "levelBox").currentText, "二不同号");
        compare(named(page, "field_oneBonus").text, "8");
        // Enter takes a value; a prize of 0 is not used: the field's own message, and the field
        // shows 8 again.
        typeInto("buyIssue", "20");
        keyClick(Qt.Key_Return);
        compare(page.plan.buyIssue, 20);
        const prize = typeInto("oneBonus", "0");
        keyClick(Qt.Key_Return);
        compare(page.plan.oneBonus, 8);
        compare(prize.text, "8");
        tryCompare(test, "snack", "单注奖金应为不小于1的整数");
        // Leaving a field commits what it holds: 50 bets stay when the focus goes to the next
        // field, and an issue count out of range is refused there in its own words.
        typeInto("buyNum", "50");
        mouseClick(named(page, "field_buyIssue"));
        compare(page.plan.buyNum, 50);
        compare(named(page, "field_buyNum").text, "50");
        typeInto("buyIssue", "1001");
        mouseClick(named(page, "field_startMul"));
        compare(page.plan.buyIssue, 20);
        compare(named(page, "field_buyIssue").text, "20");
        tryCompare(test, "snack", "投注期数应为0~1000的整数");
        shot("multiply-refused");
        typeInto("buyNum", "1");
        // 计算 plans with the text of the field being edited, without Enter.
        typeInto("buyIssue", "15");
        mouseClick(named(page, "calcButton"));
        compare(page.plan.buyIssue, 15);
        compare(named(page, "field_buyIssue").text, "15");
        tryCompare(page.plan, "rowCount", 15);
        typeInto("buyIssue", "20");
        mouseClick(named(page, "calcButton"));
        tryCompare(page.plan, "rowCount", 19);
        const muls = [];
        for (let i = 0; i < 19; ++i)
            muls.push(findChild(page, "planRow" + i).modelData.mul);
        compare(muls.join(","), "1,1,1,2,3,4,6,9,13,20,29,43,64,95,141,208,309,457,677");
        compare(findChild(page, "planRow3").rowText, "4, 2, 4, 10, 16, 6, 60.0");
        verify(named(page, "overflowNotice").visible);
        compare(plain(named(page, "overflowText").text), "在第 20 期倍数已不适合投注，建议重新设置参数！");
        shots("multiply-plan");
        // Any input change clears the plan: no old rows under the new inputs.
        page.plan.changeSelectedLotValue("福彩3D");
        compare(page.plan.rowCount, 0);
        verify(!named(page, "planTable").visible);
        tryVerify(() => findChild(page, "planRow0") === null);
        verify(!named(page, "overflowNotice").visible);
        // The inputs come back when the page opens again.
        open("/Multiply");
        tryVerify(() => page.plan.ready);
        compare(named(page, "lotBox").currentText, "福彩3D");
        compare(named(page, "field_buyIssue").text, "20");
        compare(page.plan.rowCount, 0);
        clearPlanner();
    }
}
