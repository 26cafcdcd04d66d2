import QtQuick
import QtQuick.Controls
import QtTest
import Kelto.App
import Kelto.Testing

// The filter workbench's choice controls, range editors and whole-list step lines, one case
// per row: what the user does and what the control then shows and reports.
TestKit {
    id: test

    name: "FilterControls"
    width: 800
    height: 600

    AppRoot {
        id: app
        width: test.width
        height: test.height
    }

    Component {
        id: trueFalse
        TrueFalseWidget {
            trueText: "删除"
            falseText: "保留"
        }
    }
    Component {
        id: fltRange
        FltRange {
            width: 300
        }
    }
    Component {
        id: fltRangeInt
        FltRangeInt {
            width: 300
        }
    }
    // Every report of the lines below, as JSON text, in order (lines report on arrival).
    property var reports: []

    Component {
        id: twoDropdown
        FltTwoDropdownInt {
            width: 500
            onEdited: r => test.reports.push(JSON.stringify(r))
        }
    }
    Component {
        id: oneEdit
        FltOneEdit {
            width: 400
            onReport: n => test.reports.push(JSON.stringify(n.p))
        }
    }
    Component {
        id: twoEditInt
        FltTwoEditInt {
            width: 500
            onReport: n => test.reports.push(JSON.stringify(n.p))
        }
    }
    Component {
        id: znbc
        FltZnBc {
            width: 500
            onReport: n => test.reports.push(JSON.stringify(n.p))
        }
    }
    Component {
        id: fltRangeDouble
        FltRangeDouble {
            width: 300
        }
    }
    Component {
        id: fltRangeTwo
        FltRangeTwo {}
    }
    Component {
        id: keepDelete
        KeepDeleteWidget {
            width: 300
        }
    }
    Component {
        id: chips
        ChoiceChipList {
            width: 300
        }
    }

    function resize(w) {
        const window = app.Window.window;
        window.width = w;
        tryCompare(window, "width", w);
        laidOut(app);
    }

    function snackText() {
        return app.snackBar.visible && app.snackBar.contentItem.item ? app.snackBar.contentItem.item.text : "";
    }

    // Replaces a field's text as typing does (textEdited).
    function type(field, text) {
        field.forceActiveFocus();
        field.selectAll();
        if (text === "")
            keyClick(Qt.Key_Backspace);
        for (const c of text)
            keyClick(c);
    }

    function init() {
        reports = [];
    }

    function cleanup() {
        resize(800);
        app.snackBar.dismiss();
    }

    function test_trueFalse_data() {
        return [
            { tag: "270 wide: side by side", width: 270, beside: true },
            { tag: "269 wide: stacked", width: 269, beside: false }
        ];
    }
    function test_trueFalse(data) {
        resize(data.width);
        const item = createTemporaryObject(trueFalse, app, { width: 260 });
        const f = named(item, "falseItem"), t = named(item, "trueItem");
        compare(f.y === t.y, data.beside);
        compare(f.text, "保留");
        verify(!f.checked && !t.checked, "no value marks neither");
        let chosen = [];
        item.chosen.connect(v => chosen.push(v));
        item.value = false;
        mouseClick(f);
        compare(chosen, [], "the marked item reports nothing");
        mouseClick(t);
        compare(chosen, [true]);
    }

    // Each row: the editor, its range, the field typed into and the text (one key at a time,
    // each a change), then the range, the other field's text, the maximum message and the
    // number of reports.
    function test_ranges_data() {
        return [
            { tag: "minimum above the maximum moves it", c: fltRange, range: { n: 1, x: 3 },
              steps: [["minField", "5"]], want: "5~5", other: ["maxField", "5"], message: "", reports: 1 },
            { tag: "maximum below the minimum is kept, not reported", c: fltRange, range: { n: 1, x: 3 },
              steps: [["minField", "5"], ["maxField", "2"]], want: "5~2", other: ["minField", "5"],
              message: "💡 需要 ≥ 最小值(5)", reports: 1 },
            { tag: "emptied maximum", c: fltRange, range: { n: 1, x: 3 },
              steps: [["maxField", ""]], want: "1~0", other: ["minField", "1"],
              message: "💡 请输入最大值", reports: 0 },
            { tag: "integer range: a maximum below the minimum moves no field", c: fltRangeInt, range: { n: 5, x: 9 },
              steps: [["maxField", "2"]], want: "2~5", other: ["minField", "5"], message: "", reports: 1 },
            { tag: "integer range: the first digit of the maximum leaves the minimum", c: fltRangeInt,
              range: { n: 0, x: 200 }, steps: [["minField", "90"], ["maxField", "130"]], want: "90~130",
              other: ["minField", "90"], message: "", reports: 5 },
            { tag: "real range: not a number is 0, whole values keep .0", c: fltRangeDouble, range: { n: 1.5, x: 2 },
              steps: [["minField", "abc"]], want: "0~2", other: ["maxField", "2.0"], reports: 3 },
            { tag: "real range: the ends are not put in order", c: fltRangeDouble, range: { n: 0, x: 0 },
              steps: [["minField", "3"], ["maxField", "1e0"]], want: "3~1", other: ["minField", "3"], reports: 4 }
        ];
    }
    function test_ranges(data) {
        const item = createTemporaryObject(data.c, app, { range: data.range });
        // The editor's own record, which it edits in place.
        const range = item.range;
        let reports = 0;
        item.edited.connect(() => ++reports);
        for (const s of data.steps)
            type(named(item, s[0]), s[1]);
        compare(range.n + "~" + range.x, data.want);
        compare(named(item, data.other[0]).text, data.other[1]);
        if (item.maxMessage !== undefined)
            compare(item.maxMessage, data.message);
        compare(reports, data.reports);
    }

    // The integer range's fields are put in order once editing ends: Enter, the focus leaving
    // the pair, or the editor leaving the screen; moving between the two fields is no end.
    function test_intRangeOrderedWhenEditingEnds_data() {
        return [
            { tag: "Enter", end: item => keyClick(Qt.Key_Return) },
            { tag: "focus leaves", end: item => item.parent.forceActiveFocus() },
        ];
    }
    function test_intRangeOrderedWhenEditingEnds(data) {
        const item = createTemporaryObject(fltRangeInt, app, { range: { n: 0, x: 0 } });
        type(named(item, "minField"), "130");
        type(named(item, "maxField"), "9");
        compare(named(item, "minField").text, "130");
        type(named(item, "minField"), "130");  // back to the first field: still as typed
        compare(named(item, "maxField").text, "9");
        named(item, "maxField").forceActiveFocus();
        type(named(item, "maxField"), "90");
        compare(named(item, "minField").text + "~" + named(item, "maxField").text, "130~90");
        compare(item.range.n + "~" + item.range.x, "90~130");
        data.end(item);
        tryCompare(named(item, "minField"), "text", "90");
        compare(named(item, "maxField").text, "130");
        compare(item.range.n + "~" + item.range.x, "90~130");
    }

    function test_intRangeOrderedWhenLeavingTheScreen() {
        const item = createTemporaryObject(fltRangeInt, app, { range: { n: 0, x: 0 } });
        const range = item.range;
        type(named(item, "minField"), "30");
        type(named(item, "maxField"), "20");
        dispose(item, "the range");
        compare(range.n + "~" + range.x, "20~30");
    }

    function test_rangeReportsWhenLeaving() {
        const item = createTemporaryObject(fltRange, app, { range: { n: 1, x: 3 } });
        const range = item.range;
        type(named(item, "minField"), "4");
        let reports = 0;
        item.edited.connect(() => ++reports);
        dispose(item, "the range");
        compare(reports, 1);
        compare(range.n + "~" + range.x, "4~4");
    }

    function test_twoDropdownDefaults() {
        const item = createTemporaryObject(twoDropdown, app, {
            node: { m: "wjh", p: null, i: { t: "位积和" } },
            config: { r: { n: 0, x: 360 } }
        });
        compare(reports, ['{"n":0,"x":360}'], "the default range is reported on arrival");
        const box = item.dropdown.minBox;
        compare(box.count, 361);
        compare(box.textAt(360), "360");
        compare(item.dropdown.maxBox.currentIndex, 360);
        verify(!named(item, "tolerant").visible, "no tick box while the group's tolerance is off");
        item.dropdown.maxBox.activated(360);
        compare(reports.length, 1, "the item already shown reports nothing");
        item.dropdown.minBox.activated(20);
        compare(reports[1], '{"n":20,"x":360}');
    }

    function test_twoDropdownClamps() {
        const item = createTemporaryObject(twoDropdown, app, {
            node: { m: "wjh", p: { n: -2, x: 99 }, i: { t: "位积和" }, e: { c: true } },
            config: { r: { n: 0, x: 5 } },
            tolerance: true
        });
        compare(reports, [], "a node with parameters is not reported");
        compare(item.dropdown.minBox.currentIndex, 0);
        compare(item.dropdown.maxBox.currentIndex, 5);
        verify(named(item, "tolerant").checked);
    }

    // The step lines' arrival and edits: the node they report.
    function test_stepLines_data() {
        return [
            { tag: "random pick: saved count as a text", c: oneEdit, node: { m: "sjzs", p: { n: "12", rs: 5 }, i: { t: "随机选注" } },
              steps: [], want: ['{"n":12,"rs":5}'], note: "" },
            { tag: "random pick: 0 is refused", c: oneEdit, node: { m: "sjzs", p: { n: 4, rs: 5 }, i: { t: "随机选注" } },
              steps: [["countField", "0"]], want: ['{"n":4,"rs":5}'], note: "选取注数范围有误" },
            { tag: "random pick: emptied counts 1", c: oneEdit, node: { m: "sjzs", p: { n: 4, rs: 5 }, i: { t: "随机选注" } },
              steps: [["countField", ""]], want: ['{"n":4,"rs":5}', '{"n":1,"rs":5}'], note: "" },
            { tag: "free pick without parameters: 1~9 once", c: twoEditInt, node: { m: "zyxz", p: null, i: { t: "自由选注" } },
              steps: [], want: ['{"n":1,"x":9}'], note: "" },
            { tag: "free pick with a range: no report", c: twoEditInt, node: { m: "zyxz", p: { n: 3, x: 7 }, i: { t: "自由选注" } },
              steps: [], want: [], note: "" },
            { tag: "free pick: an edit writes the range", c: twoEditInt, node: { m: "zyxz", p: { n: 3, x: 7 }, i: { t: "自由选注" } },
              steps: [["maxField", "8"]], want: ['{"n":3,"x":8}'], note: "" }
        ];
    }
    function test_stepLines(data) {
        const item = createTemporaryObject(data.c, app, { node: JSON.parse(JSON.stringify(data.node)) });
        for (const s of data.steps)
            type(named(item, s[0]), s[1]);
        compare(reports, data.want);
        if (data.note !== "")
            tryVerify(() => snackText() === data.note);
    }

    function test_wheelKeepsItsSeed() {
        const item = createTemporaryObject(znbc, app, {
            node: { m: "znbc", p: null, i: { t: "中N保C" } },
            config: { v: [1, 2, 3, 4], t: ["中1保1", "中2保2", "中3保3", "中4保4"] }
        });
        compare(reports.length, 1);
        const first = JSON.parse(reports[0]);
        compare(first.n, 1);
        verify(first.rs > 1e15, "a seed in microseconds");
        item.box.activated(2);
        compare(reports[1], JSON.stringify({ n: 3, rs: first.rs }));
    }

    function test_rangeTwo_data() {
        return [
            { tag: "600 wide: one row", width: 600, oneRow: true },
            { tag: "599 wide: two rows", width: 599, oneRow: false }
        ];
    }
    function test_rangeTwo(data) {
        resize(data.width);
        const item = createTemporaryObject(fltRangeTwo, app, { error: { e: { n: 0, x: 1 }, s: { n: 0, x: 2 } } });
        compare(named(item, "firstRange").y === named(item, "secondRange").y, data.oneRow);
    }

    function test_keepDelete_data() {
        return [
            { tag: "keep", value: false, marked: "falseItem" },
            { tag: "delete", value: true, marked: "trueItem" },
            { tag: "none", value: undefined, marked: "" }
        ];
    }
    function test_keepDelete(data) {
        const item = createTemporaryObject(keepDelete, app, { value: data.value });
        compare(named(item, "falseItem").text, "保留");
        compare(named(item, "trueItem").text, "删除");
        compare(named(item, "falseItem").checked, data.marked === "falseItem");
        compare(named(item, "trueItem").checked, data.marked === "trueItem");
    }

    function test_chips() {
        const item = createTemporaryObject(chips, app, { labels: ["一", "二", "三"], flags: [false, true, false] });
        let taps = [];
        item.select.connect((i, s) => taps.push(i + ":" + s));
        mouseClick(named(item, "chip_二"));
        mouseClick(named(item, "chip_三"));
        compare(taps, ["1:false", "2:true"]);
        verify(named(item, "chip_二").chosen);
        verify(!named(item, "chip_三").chosen, "the owner changes the flags");
        const empty = createTemporaryObject(chips, app, { labels: [] });
        compare(empty.implicitHeight, 3);
    }
}
