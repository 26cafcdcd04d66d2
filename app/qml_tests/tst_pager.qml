import QtQuick
import QtQuick.Controls
import QtTest
import Kelto.App

// The pager under a code list: its caption, the page buttons and keys, the offered page sizes
// and pageTo.
TestKit {
    id: test

    name: "Pager"
    width: 800
    height: 300

    Component {
        id: footer
        CodeNavFooter {
            width: 700
            sizes: [10, 20, 50, 100, 500, 1000]
        }
    }

    SignalSpy {
        id: pages
        signalName: "pageChanged"
    }

    function caption(f) {
        return findChild(f, "caption").plain;
    }

    function test_pagesThrough57Rows() {
        const f = createTemporaryObject(footer, test, { total: 57, rowsPerPage: 10 });
        pages.target = f;
        pages.clear();
        compare(caption(f), "第1~10 行 (共 57 行)");
        verify(!findChild(f, "previousPage").enabled);
        for (let i = 0; i < 5; ++i)
            mouseClick(findChild(f, "nextPage"));
        compare(caption(f), "第51~57 行 (共 57 行)");
        verify(!findChild(f, "nextPage").enabled);
        compare(pages.count, 5);
        compare(pages.signalArguments[4][0], 50);
        f.forceActiveFocus();
        keyClick(Qt.Key_PageUp);
        compare(caption(f), "第41~50 行 (共 57 行)");
        keyClick(Qt.Key_PageDown);
        keyClick(Qt.Key_PageDown);  // already on the last page
        compare(f.pager.firstRowIndex, 50);
        f.pageTo(37);
        compare(f.pager.firstRowIndex, 30);
        f.pageTo(35);  // same page: nothing reported
        compare(pages.count, 8);
    }

    function test_offeredSizes_data() {
        return [
            { tag: "current among them", rows: 10, want: [10, 20, 50] },
            { tag: "current above the total", rows: 100, want: [10, 20, 50, 100] }
        ];
    }

    function test_offeredSizes(data) {
        const f = createTemporaryObject(footer, test, { total: 57, rowsPerPage: data.rows });
        compare(f.pager.offeredSizes, data.want);
        compare(findChild(f, "sizeBox").currentText, String(data.rows));
    }

    function test_startRowTakenOnce() {
        const f = createTemporaryObject(footer, test, { total: 57, rowsPerPage: 10, initialFirstRowIndex: 20 });
        compare(caption(f), "第21~30 行 (共 57 行)");
        f.initialFirstRowIndex = 0;
        compare(f.pager.firstRowIndex, 20);
    }
}
