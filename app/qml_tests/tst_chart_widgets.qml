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

    // Every share reads whole: inside its slice or beside the ring with a leader line from the
    // slice, no two labels meeting, every share in the legend too; at the sizes the comparison
    // page gives the pie at 1440 and 800 wide, and smaller.
    function test_pieLabelsReadWhole_data() {
        return [[900, 240], [776, 240], [450, 160], [300, 120]].map(s => ({ tag: s[0] + "x" + s[1], w: s[0], h: s[1] }));
    }
    function test_pieLabelsReadWhole(data) {
        const fixture = [["a", 112], ["b", 77], ["c", 81], ["d", 25], ["e", 4], ["f", 1]];
        const shares = ["37.33%", "25.67%", "27.00%", "8.33%", "1.33%", "0.33%"];
        const w = createTemporaryObject(pieComponent, test, { chartData: fixture, width: data.w, height: data.h });
        const pie = named(w, "pie");
        const cx = pie.width / 2, cy = pie.height / 2;
        const angle = (x, y) => {
            const a = Math.atan2(x - cx, -(y - cy));
            return a < 0 ? a + 2 * Math.PI : a;
        };
        const dist = (x, y) => Math.hypot(x - cx, y - cy);
        const bounds = [0];
        for (const p of fixture)
            bounds.push(bounds[bounds.length - 1] + p[1] / 300 * 2 * Math.PI);
        verify(Math.abs(w.outer / w.grown - 50 / 60) < 1e-9, "the touched slice grows 50 → 60");
        verify(2 * w.grown <= data.h, "the ring fits the box");

        const titles = all(w, "sliceTitle").filter(t => t.visible);
        verify(titles.length >= 4, titles.length + " labels shown");
        for (const t of titles) {
            compare(t.text, shares[t.index]);
            verify(t.contentWidth <= t.width + 0.5 && t.contentHeight <= t.height + 0.5, t.text + " is not cut: " + [t.contentWidth, t.width, t.contentHeight, t.height]);
            verify(t.x >= 0 && t.y >= 0 && t.x + t.width <= pie.width && t.y + t.height <= pie.height, t.text + " in the box");
            const corners = [[t.x, t.y], [t.x + t.width, t.y], [t.x, t.y + t.height], [t.x + t.width, t.y + t.height]];
            if (t.inside) {
                for (const c of corners) {
                    const r = dist(c[0], c[1]), a = angle(c[0], c[1]);
                    verify(r >= w.hole && r <= w.outer, t.text + ": corner inside the ring");
                    verify(a >= bounds[t.index] && a <= bounds[t.index + 1], t.text + ": corner inside its slice");
                }
                compare(t.line.length, 0);
            } else {
                // Wholly beside the grown ring.
                const nx = Math.max(t.x, Math.min(cx, t.x + t.width)), ny = Math.max(t.y, Math.min(cy, t.y + t.height));
                verify(dist(nx, ny) > w.grown, t.text + " clear of the ring");
                verify(t.line.length >= 2, t.text + ": a leader line");
                const from = t.line[0], to = t.line[t.line.length - 1];
                verify(Math.abs(dist(from[0], from[1]) - w.outer) < 1, t.text + ": the line starts on the slice's edge");
                const a = angle(from[0], from[1]);
                verify(a >= bounds[t.index] && a <= bounds[t.index + 1], t.text + ": the line starts on its slice");
                verify(to[0] >= t.x - 3 && to[0] <= t.x + t.width + 3 && to[1] >= t.y && to[1] <= t.y + t.height, t.text + ": the line ends at the label");
            }
        }
        for (let i = 0; i < titles.length; ++i) {
            for (let j = i + 1; j < titles.length; ++j) {
                const p = titles[i], q = titles[j];
                const apart = p.x + p.width <= q.x || q.x + q.width <= p.x || p.y + p.height <= q.y || q.y + q.height <= p.y;
                verify(apart, p.text + " and " + q.text + " do not meet: " + [p.x, p.y, p.width, p.height, p.inside, q.x, q.y, q.width, q.height, q.inside]);
            }
        }
        compare(all(w, "legendLabel").map(l => l.text), fixture.map((p, i) => p[0] + "  " + shares[i]));
    }

    // The slice under the pointer grows and lights its legend label; leaving clears it.
    function test_pieHover() {
        const w = createTemporaryObject(pieComponent, test, { chartData: [["a", 1], ["b", 3]] });
        const pie = named(w, "pie");
        // "b" covers the last three quarters, clockwise from 3 o'clock to 12 o'clock: left of the centre.
        const r = (w.hole + w.outer) / 2;
        mouseMove(pie, pie.width / 2 - r, pie.height / 2);
        tryCompare(w, "touchedIndex", 1);
        const labels = all(w, "legendLabel");
        compare(labels[1].color, w.sliceColor(1));
        verify(labels[0].color !== w.sliceColor(0));
        compare(w.outer / w.grown, 50 / 60);
        mouseMove(pie, pie.width / 2, pie.height / 2);  // the hole
        tryCompare(w, "touchedIndex", -1);
        mouseMove(pie, pie.width / 2 + r, pie.height / 2 - 10);  // "a"
        tryCompare(w, "touchedIndex", 0);
        mouseMove(test, test.width - 2, test.height - 2);
        tryCompare(w, "touchedIndex", -1);
    }
}
