import QtQuick
import QtQuick.Controls
import QtTest
import Qt.labs.qmlmodels as Labs
import Kelto.App
import Kelto.Testing

// The table with a fixed column: both parts at one vertical offset whichever side is dragged,
// the leading side kept during its movement, the published offsets, the keys, an empty table
// and a one-column header.
TestKit {
    id: test

    name: "Table"
    width: 800
    height: 600

    function rows(n, columns) {
        const out = [];
        for (let r = 0; r < n; ++r) {
            const row = { issue: String(2026000 + r) };
            for (let c = 1; c < columns; ++c)
                row["n" + c] = String((r + c) % 10);
            out.push(row);
        }
        return out;
    }

    Component {
        id: model80
        Labs.TableModel {
            Labs.TableModelColumn { display: "issue" }
            Labs.TableModelColumn { display: "n1" }
            Labs.TableModelColumn { display: "n2" }
            Labs.TableModelColumn { display: "n3" }
            Labs.TableModelColumn { display: "n4" }
            Labs.TableModelColumn { display: "n5" }
            Labs.TableModelColumn { display: "n6" }
            Labs.TableModelColumn { display: "n7" }
            Labs.TableModelColumn { display: "n8" }
            Labs.TableModelColumn { display: "n9" }
            Labs.TableModelColumn { display: "n10" }
            Labs.TableModelColumn { display: "n11" }
            Labs.TableModelColumn { display: "n12" }
            Labs.TableModelColumn { display: "n13" }
            Labs.TableModelColumn { display: "n14" }
            Labs.TableModelColumn { display: "n15" }
            Labs.TableModelColumn { display: "n16" }
            Labs.TableModelColumn { display: "n17" }
            Labs.TableModelColumn { display: "n18" }
            Labs.TableModelColumn { display: "n19" }
        }
    }

    Component {
        id: model1
        Labs.TableModel {
            Labs.TableModelColumn { display: "issue" }
        }
    }

    Component {
        id: table
        HorizontalDataTable {
            width: 500
            height: 400
            leftWidth: 90
            cellWidth: 40
        }
    }

    function make(m, n) {
        const model = createTemporaryObject(m, test);
        model.rows = rows(n, 20);
        const t = createTemporaryObject(table, test, { model: model });
        waitForRendering(t);
        return t;
    }

    function test_dragEitherSideMovesTheOther_data() {
        return [{ tag: "right part", side: "right" }, { tag: "left column", side: "left" }];
    }

    function test_dragEitherSideMovesTheOther(data) {
        const t = make(model80, 300);
        const view = data.side === "right" ? t.rightView : t.leftView;
        const other = data.side === "right" ? t.leftView : t.rightView;
        mouseDrag(view, view.width / 2, view.height - 20, 0, -200);
        tryVerify(() => !t.rightView.moving && !t.leftView.moving);
        verify(view.contentY > 100, view.contentY);
        compare(other.contentY, view.contentY);
        compare(t.shadow.verticalOffset, t.rightView.contentY);
    }

    function test_leaderKeepsTheLead() {
        const t = make(model80, 300);
        t.rightView.flick(0, -3000);
        tryVerify(() => t.rightView.moving);
        // A move of the left side while the right one leads is not followed.
        t.leftView.contentY = 5;
        verify(t._leader === t.rightView);
        tryVerify(() => !t.rightView.moving, 5000);
        compare(t.leftView.contentY, t.rightView.contentY);
    }

    function test_keysAndShadow() {
        const t = make(model80, 300);
        let scrolled = 0;
        t.shadow.scrolled.connect(() => ++scrolled);
        t.forceActiveFocus();
        keyClick(Qt.Key_Down);
        compare(t.rightView.contentY, 30);
        compare(t.leftView.contentY, 30);
        keyClick(Qt.Key_Right);
        compare(t.rightView.contentX, 40);
        compare(t.shadow.horizontalOffset, 40);
        keyClick(Qt.Key_End);
        compare(t.leftView.contentY, t.rightView.contentY);
        verify(t.rightView.contentY > 1000);
        keyClick(Qt.Key_Home);
        compare(t.rightView.contentY, 0);
        compare(t.rightView.contentX, 0);
        verify(scrolled >= 4);
        keyClick(Qt.Key_Down);
        keyClick(Qt.Key_Right);
        shot("table-light", t);
    }

    function test_emptyAndOneColumn() {
        const empty = make(model80, 0);
        verify(findChild(empty, "rightHeader").visible);
        compare(empty.rightView.rows, 0);
        const one = make(model1, 5);
        compare(one.rightView.columns, 1);
        compare(findChild(one, "rightHeader").contentWidth, 0);
    }

    ScrollGroup {
        id: sharedGroup
    }

    Component {
        id: tableRows
        Column {
            Repeater {
                model: 3
                HorizontalTable {
                    required property int index
                    objectName: "tableRow" + index
                    width: 400
                    height: 30
                    leftWidth: 80
                    group: sharedGroup
                    itemCount: 40
                    leftBuilder: Component {
                        Label {
                            text: "row"
                        }
                    }
                    itemBuilder: Component {
                        Label {
                            width: 40
                            text: index
                        }
                    }
                    separatorBuilder: Component {
                        Rectangle {
                            width: 1
                            color: "grey"
                        }
                    }
                }
            }
        }
    }

    function test_rowsShareOneSidewaysOffset() {
        sharedGroup.contentX = 0;
        const rows = createTemporaryObject(tableRows, test, { y: 420 });
        const first = laidOut(findChild(rows, "tableRow0").list);
        const last = findChild(rows, "tableRow2").list;
        mouseDrag(first, first.width - 20, 15, -200, 0);
        // How far a drag carries depends on how fast its steps arrive; that it moved does not.
        tryVerify(() => !first.moving && first.contentX > 0, 5000, "the drag moved the row");
        compare(last.contentX, first.contentX);
        compare(sharedGroup.contentX, first.contentX);
        mouseWheel(last, 50, 15, 0, -120, Qt.NoButton, Qt.ShiftModifier);
        compare(first.contentX, last.contentX);
    }
}
