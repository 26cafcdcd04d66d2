import QtQuick
import QtQuick.Controls
import QtTest
import Kelto.App
import Kelto.Testing

// The number pads (sort order, omission and hot marks, clicks, the one-choice pad, keys) and
// the editable code list (edit, delete, copy by menu actions and by keys).
TestKit {
    id: test

    name: "Pads"
    width: 900
    height: 700

    AppRoot {
        id: app
        anchors.fill: parent
    }

    function test_sortIndex() {
        compare(Codes.getSortIndex([5, 1, 9, 3]), [1, 3, 0, 2]);
        compare(Codes.padMarks([5, 1, 9, 3], false), [0, 0.6, 0.72, 0]);
        compare(Codes.padMarks([5, 1, 9, 3], true), [0, 0.72, 0.6, 0]);
        compare(Codes.padMarks([4], false), [0.72]);
        compare(Codes.padMarks([4], true), [0.6]);
        compare(Codes.padMarks([], false), []);
    }

    Component {
        id: pad
        CodeCheckBoxListButton {
            property var calls: []
            y: 60
            width: 400
            texts: ["01", "02", "03", "04"]
            values: [1, 2, 3, 4]
            selected: [false, true, false, false]
            omits: [5, 1, 9, 3]
            onChanged: (v, p, flag) => calls.push([v, p, flag])
        }
    }

    function test_padMarksAndClicks() {
        const p = createTemporaryObject(pad, app);
        compare(findChild(p, "omit1").mark, 0.6);
        compare(findChild(p, "omit2").mark, 0.72);
        compare(findChild(p, "omit0").mark, 0);
        verify(!findChild(p, "hot0").visible);
        mouseClick(findChild(p, "ball0"));
        mouseClick(findChild(p, "ball1"));
        compare(p.calls, [[1, 0, true], [2, 1, false]]);
        // Space toggles the focused ball; the right arrow moves the focus.
        findChild(p, "ball2").forceActiveFocus();
        keyClick(Qt.Key_Space);
        keyClick(Qt.Key_Right);
        verify(findChild(p, "ball3").activeFocus);
        keyClick(Qt.Key_Space);
        compare(p.calls.slice(2), [[3, 2, true], [4, 3, true]]);
        const l = createTemporaryObject(list, app, { y: 160 });
        shots("pads");
    }

    Component {
        id: radio
        CodeRadioListButton {
            property var calls: []
            y: 60
            width: 400
            texts: ["0", "1", "2", "3"]
            values: [0, 1, 2, 3]
            initialValue: 2
            onChanged: v => calls.push(v)
        }
    }

    function test_radioSelectsTheClickedValue() {
        const r = createTemporaryObject(radio, app);
        const chosen = () => [0, 1, 2, 3].filter(i => findChild(r, "ball" + i).selected);
        compare(chosen(), [2]);
        mouseClick(findChild(r, "ball0"));
        compare(chosen(), [0]);
        mouseClick(findChild(r, "ball0"));
        compare(chosen(), [0]);
        compare(r.calls, [0, 0]);
    }

    Component {
        id: list
        SliverCodeListWidget {
            property var edits: []
            property var deletes: []
            y: 60
            width: 600
            height: 300
            codes: ["01 02 03", "04 05 06", "07 08 09"]
            onEdited: (p, t) => edits.push([p, t])
            onDeleted: p => deletes.push(p)
        }
    }

    function editTo(text) {
        let field = null;
        tryVerify(() => (field = inOverlay(i => i.text === "04 05 06" && typeof i.selectAll === "function")) !== null);
        field.text = text;
        waitOpened(popupOf(field), "the edit dialog");
        keyClick(Qt.Key_Return);
    }

    function test_codeListActions() {
        const l = createTemporaryObject(list, app);
        l.currentIndex = 1;
        l.forceActiveFocus();
        keyClick(Qt.Key_F2);
        editTo("04 05 07");
        tryCompare(l.edits, "length", 1);
        compare(l.edits[0], [1, "04 05 07"]);
        l.forceActiveFocus();
        keyClick(Qt.Key_Delete);
        compare(l.deletes, [1]);
        Platform.setClipboardText("");
        keyClick(Qt.Key_C, Qt.ControlModifier);
        compare(Platform.clipboardText(), "04 05 06");
        tryVerify(() => app.snackBar.visible && app.snackBar.contentItem.item.text === "复制完毕");
        l.editAt(1);
        editTo("11");
        tryCompare(l.edits, "length", 2);
        compare(l.edits[1], [1, "11"]);
        l.deleteAt(2);
        compare(l.deletes, [1, 2]);
    }
}
