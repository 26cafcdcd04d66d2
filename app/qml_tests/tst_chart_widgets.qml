import QtQuick
import QtTest
import Kelto.App
import Kelto.Testing

// The small chart widgets on fixed data: the statistics row, the bar chart of counts, and the
// pie with its shares, colours and the slice under the pointer.
TestKit {
    id: test

    name: "ChartWidgets"
    width: 900
    height: 500

    Component {
        id: statsComponent
        StatsTableWidget { width: 800 }
    }
    Component {
        id: barComponent
        SimpleBarChartWidget { width: 800; height: 240 }
    }
    Component {
        id: pieComponent
        SimplePieChart { width: 450; height: 160 }
    }

    function pairs(n) {
        const out = [];
        for (let i = 0; i < n; ++i)
            out.push(["" + i, i + 1]);
        return out;
    }

    function test_widgets_data() {
        return [
            { tag: "quantile 3.5 at 50%", check: () => {
                const w = createTemporaryObject(statsComponent, test, {
                    statistics: { m: 3.456, sd: 1, q: [1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5, 5.5, 6] } });
                const headings = all(w, "statsHeading").map(l => l.text);
                const cells = all(w, "statsCell").map(l => l.text);
                compare(headings.length, 13);
                compare(cells[headings.indexOf("50%")], "≤3.50");
                compare(cells[headings.indexOf("平均值")], "3.46");
                compare(cells[headings.indexOf("最小")], "1.00");
                compare(cells[headings.indexOf("最大")], "6.00");
            } },
            { tag: "withIntData labels", check: () => {
                const w = createTemporaryObject(barComponent, test);
                w.withIntData([0, 3, 0, 5]);
                compare(w.chartData, [["1", 3], ["3", 5]]);
                compare(w.createIntData([]), []);
                compare(w.createIntData([0, -1, 0]), []);
                verify(!w.scrolls);
            } },
            { tag: "21 pairs fill the width", check: () => {
                const w = createTemporaryObject(barComponent, test, { chartData: pairs(21) });
                verify(!w.scrolls);
                compare(w.flick.contentWidth, 800);
                verify(!w.flick.interactive);
            } },
            { tag: "42 pairs scroll", check: () => {
                const w = createTemporaryObject(barComponent, test, { chartData: pairs(42) });
                verify(w.scrolls);
                compare(w.flick.contentWidth, 1200);
                verify(w.flick.interactive);
            } },
            { tag: "bar chart without pairs", check: () => {
                const w = createTemporaryObject(barComponent, test, { chartData: [] });
                verify(named(w, "emptyChart").visible);
            } },
            { tag: "pie shares", check: () => {
                const w = createTemporaryObject(pieComponent, test, { chartData: [["a", 1], ["b", 3]] });
                compare(all(w, "sliceTitle").map(t => t.text), ["25.00%", "75.00%"]);
            } },
            { tag: "pie colours repeat after 31", check: () => {
                const w = createTemporaryObject(pieComponent, test, { chartData: pairs(32) });
                compare(w.colorIndex(30), 0);
                compare(w.colorIndex(31), 1);
                compare(w.sliceColor(31), w.sliceColor(0));
                verify(w.sliceColor(1) !== w.sliceColor(0));
            } },
            { tag: "pie of zeros", check: () => {
                const w = createTemporaryObject(pieComponent, test, { chartData: [["a", 0], ["b", 0]] });
                verify(named(w, "emptyChart").visible);
                compare(w.sliceAt(150, 80), -1);
            } }
        ];
    }

    function test_widgets(data) {
        data.check();
    }

    // The slice under the pointer grows and lights its legend label; leaving clears it.
    function test_pieHover() {
        const w = createTemporaryObject(pieComponent, test, { chartData: [["a", 1], ["b", 3]] });
        const pie = named(w, "pie");
        // "b" covers the last three quarters, clockwise from 3 o'clock to 12 o'clock: left of the centre.
        mouseMove(pie, pie.width / 2 - 45, pie.height / 2);
        tryCompare(w, "touchedIndex", 1);
        const labels = all(w, "legendLabel");
        compare(labels[1].color, w.sliceColor(1));
        verify(labels[0].color !== w.sliceColor(0));
        compare(all(w, "sliceTitle")[1].radius, (36 + 60) / 2);
        mouseMove(pie, pie.width / 2, pie.height / 2);  // the hole
        tryCompare(w, "touchedIndex", -1);
        mouseMove(pie, pie.width / 2 + 45, pie.height / 2 - 10);  // "a"
        tryCompare(w, "touchedIndex", 0);
        mouseMove(test, test.width - 2, test.height - 2);
        tryCompare(w, "touchedIndex", -1);
    }
}
