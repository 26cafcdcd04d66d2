import QtQuick
import QtQuick.Controls
import QtTest
import Kelto.App
import Kelto.Testing

// The shared inputs (number wheel, multiple spin, sort arrow, date field), the picked keno draw
// tile with its recent-draws sheet and the issue tile's fallback, on the real server's draws.
TestKit {
    id: test

    name: "Inputs"
    width: 1000
    height: 1000

    AppRoot {
        id: app
        anchors.fill: parent
    }

    function init() {
        TestHooks.clearKey("ID.IdKl8.code.last");
        idle();
        Router.go("/");
        tryCompare(app.stack, "depth", 1);
        app.snackBar.dismiss();
    }

    Component {
        id: wheel
        NumberPicker {
            property var reported: []
            y: 60
            onPicked: v => {
                reported.push(v);
                value = v;
            }
        }
    }

    function test_wheels_data() {
        return [
            { tag: "endless past 9", from: 0, to: 9, value: 9, endless: true, steps: 1, want: 0 },
            { tag: "endless before 0", from: 0, to: 9, value: 0, endless: true, steps: -1, want: 9 },
            { tag: "year wheel stops at its end", from: 1997, to: 2024, value: 2024, endless: false, steps: 1, want: 2024 },
            { tag: "year wheel down", from: 1997, to: 2024, value: 2024, endless: false, steps: -2, want: 2022 }
        ];
    }

    function test_wheels(data) {
        const w = createTemporaryObject(wheel, app, { from: data.from, to: data.to, value: data.value,
                                                      endless: data.endless });
        compare(w.currentIndex, data.value - data.from);
        w.forceActiveFocus();
        for (let i = 0; i < Math.abs(data.steps); ++i)
            keyClick(data.steps > 0 ? Qt.Key_Down : Qt.Key_Up);
        // The wheel settles after its scroll; a busy machine needs a moment.
        tryCompare(w, "value", data.want, 5000);
        // The mouse wheel moves one row per notch.
        mouseWheel(w, w.width / 2, w.height / 2, 0, -120);
        tryCompare(w, "value", data.endless || data.want < data.to ? (data.want === data.to && data.endless ? data.from : data.want + 1) : data.want, 5000);
    }

    // One step per notch of 120, finer wheels adding up, the view below not turning as well;
    // a click on the row above or below the middle steps to it.
    function test_wheelNotchesAndClicks_data() {
        return [
            { tag: "one notch", deltas: [-120], want: 2021 },
            { tag: "two half notches", deltas: [-60, -60], want: 2021 },
            { tag: "a half notch", deltas: [-60], want: 2020 },
            { tag: "two notches up", deltas: [120, 120], want: 2018 },
            { tag: "click below", clickAt: 5 / 6, want: 2021 },
            { tag: "click above", clickAt: 1 / 6, want: 2019 },
            { tag: "click in the middle", clickAt: 1 / 2, want: 2020 }
        ];
    }

    function test_wheelNotchesAndClicks(data) {
        const w = createTemporaryObject(wheel, app, { from: 2000, to: 2027, value: 2020 });
        for (const d of data.deltas ?? [])
            mouseWheel(w, w.width / 2, w.height / 2, 0, d);
        if (data.clickAt !== undefined)
            mouseClick(w, w.width / 2, w.height * data.clickAt);
        tryCompare(w, "value", data.want, 5000);
        // A second turn of the view would keep it moving or move the value on: wait till it rests.
        standing(w.currentItem, "the wheel at rest");
        compare(w.value, data.want);
        compare(w.currentIndex, data.want - 2000);
    }

    Component {
        id: spin
        TouchSpin {
            y: 60
            width: 200
            onChanged: v => value = v
        }
    }

    function test_touchSpinBounds_data() {
        return [
            { tag: "at 1", value: 1, minus: false, plus: true },
            { tag: "between", value: 5, minus: true, plus: true },
            { tag: "at 999999", value: 999999, minus: true, plus: false },
            { tag: "typed above", value: 1000000, minus: true, plus: false }
        ];
    }

    function test_touchSpinBounds(data) {
        const s = createTemporaryObject(spin, app, { value: data.value });
        compare(findChild(s, "minus").enabled, data.minus);
        compare(findChild(s, "plus").enabled, data.plus);
        if (data.plus) {
            mouseClick(findChild(s, "plus"));
            compare(s.value, data.value + 1);
        }
    }

    Component {
        id: arrow
        SortArrow {
            y: 60
        }
    }

    // Whether the arrow's turn animation (among its resources) runs.
    function turning(a) {
        for (let i = 0; i < a.resources.length; ++i) {
            if (a.resources[i].running === true)
                return true;
        }
        return false;
    }

    // The way the arrow points once it stands still: 0 up, 180 down.
    function pointing(a) {
        tryVerify(() => !turning(a), 5000, "the turn has ended");
        return ((a.angle % 360) + 360) % 360;
    }

    function test_sortArrowTurnsHalfATurn_data() {
        return [{ tag: "made up", up: true }, { tag: "made down", up: false }];
    }

    function test_sortArrowTurnsHalfATurn(data) {
        const a = createTemporaryObject(arrow, app, { up: data.up });
        const start = data.up ? 0 : 180;
        verify(!turning(a), "no turn when made");
        compare(a.angle, start);
        a.up = data.up;
        verify(!turning(a), "no turn for the same direction");
        compare(a.angle, start);
        a.up = !data.up;
        verify(turning(a), "the turn under way");
        compare(a.angle, start, "the turn starts where the arrow stood, without a jump");
        compare(pointing(a), 180 - start);
        a.up = data.up;
        compare(pointing(a), start);
        // Two quick changes: forward, then back while that turn runs.
        a.up = !data.up;
        verify(turning(a), "the turn under way");
        a.up = data.up;
        compare(pointing(a), start);
    }

    Component {
        id: dateField
        DateTimeField {
            y: 60
            width: 200
            value: new Date(2020, 4, 17)
        }
    }

    function test_dateFieldOpensOnePicker() {
        const f = createTemporaryObject(dateField, app);
        compare(f.text, "2020-05-17");
        compare(f.tryFormat(null, "yyyy-MM-dd"), "");
        compare(f.tryParse("", "yyyy-MM-dd"), null);
        f.requestUpdate();
        f.requestUpdate();
        let grids = 0;
        tryVerify(() => inOverlay(i => i.objectName === "monthGrid") !== null);
        const stack = [app.Overlay.overlay];
        while (stack.length > 0) {
            const item = stack.pop();
            if (item.objectName === "monthGrid")
                ++grids;
            for (let i = 0; i < item.children.length; ++i)
                stack.push(item.children[i]);
        }
        compare(grids, 1);
        verify(f.showingPicker);
        shot("date-picker-light");
        keyClick(Qt.Key_Right);
        keyClick(Qt.Key_Return);
        tryVerify(() => !f.showingPicker);
        compare(f.text, "2020-05-18");
    }

    Component {
        id: picked
        LastCodeTileV2 {
            y: 60
            width: 700
        }
    }

    function test_pickedKenoDrawIsKept() {
        const t = createTemporaryObject(picked, app);
        // Reads of one key are answered in order: this one's answer comes after the tile's.
        TestHooks.readKey("ID.IdKl8.code.last");
        idle();
        verify(!t.model.picked);
        mouseClick(t);
        tryCompare(t.sheet, "position", 1);
        let card = null;
        tryVerify(() => (card = inOverlay(i => i.objectName === "recent0")) !== null, 5000);
        shot("recent-draws-light");
        mouseClick(card);
        tryCompare(t.sheet, "position", 0);
        verify(t.model.picked);
        const issue = t.model.issue;
        t.destroy();
        const again = createTemporaryObject(picked, app);
        tryVerify(() => again.model.picked);
        compare(again.model.issue, issue);
    }

    Component {
        id: issueTile
        CodeTileWidget {
            y: 60
            width: 700
            game: Games.IdSsq
        }
    }

    function test_issueTileFallsBackToTheLatestDraw() {
        const t = createTemporaryObject(issueTile, app, { issue: 0 });
        verify(!t.showsIssue);
        tryVerify(() => findChild(t, "latestTile").model.loaded);
        t.issue = 2026095;
        tryVerify(() => t.showsIssue);
        t.issue = 2099001;  // not drawn
        tryVerify(() => !t.model.busy);
        verify(!t.showsIssue);
    }
}
