// The trend table's geometry: automatic cell sizes, sizes of the cell variants, row and cell
// lines, and the connector segment between two hits.
#include "models/charts/table_layout.h"

#include <QTest>

#include "services/colors.h"

using namespace kelto::app;
using V = TableLayout::Variant;

// QTest data columns hold their values through Qt's meta-type system, and this declaration makes
// the variant known to it. It has to stand outside any namespace, as the macro specialises a Qt
// template.
Q_DECLARE_METATYPE(TableLayout::Variant)

namespace {

// An issue column of one cell of factor 3 and three columns of ten cells.
const std::vector<TableLayout::Column> kColumns = {
    {3, 1, 1}, {1, 10, 10}, {1, 10, 10}, {1, 10, 10}};

// Writes a segment as text, so that the expected column can state a missing segment and a pair of
// points in the same form.
QString Text(const std::optional<TableLayout::Segment>& s) {
  if (!s) return QStringLiteral("none");
  return QStringLiteral("%1,%2 %3,%4")
      .arg(s->from.x())
      .arg(s->from.y())
      .arg(s->to.x())
      .arg(s->to.y());
}

}  // namespace

// QTest runs each private slot as a test; a slot ending in _data fills the table for the slot of
// the same name, which then runs once per row.
class TableLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void cellSizes() {
    QCOMPARE(TableLayout::FittedCellSize(kColumns, 1000), 1000.0 / 33);
    // Four columns have three separators of 0.45, together 1.35. The ten-cell columns have 9 inner
    // dividers each, 27 · 0.3 = 8.1, and the issue column has none. The factor sum is 3 · 1 + 3 ·
    // 10 = 33.
    QCOMPARE(TableLayout::V2CellSize(kColumns, 1000, 0.3), (1000 - 1.35 - 8.1) / 33);
    QCOMPARE(TableLayout::FittedCellSize({}, 1000), 0.0);
    // The labels count, not the cells, when a header has labels.
    const FtTable table = FtTable::fromMap(
        kelto::Json::parse(
            R"({"h":[{"t":"期号","w":3},{"t":"a","s":["0","1"]}],"c":[[[{}]],[[{},{},{}]]]})"),
        RandomColors());
    const auto columns = TableLayout::Columns(table);
    QCOMPARE(columns.size(), size_t(2));
    QCOMPARE(columns[0].n, 1);
    QCOMPARE(columns[1].n, 2);
    QCOMPARE(columns[1].k, 3);
    // The sum is 3 · 1 + 1 · 2 = 5, hence 100; counting the three cells instead of the two labels
    // would give 500 / 6.
    QCOMPARE(TableLayout::FittedCellSize(columns, 500), 100.0);
  }

  void variants_data() {
    QTest::addColumn<TableLayout::Variant>("variant");
    QTest::addColumn<double>("header");  // width of a 10-cell header, c 27, d 0.6
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("edge");
    // The fixed and second versions both come to 275.4 by different formulas. The heights agree in
    // all three rows because d equals the constant 0.6 that the fitted variant adds.
    QTest::newRow("fixed") << V::kFixed << (27 + 0.6) * 10 - 0.6 << 54.6 << 25.0;
    QTest::newRow("fitted") << V::kFitted << 270.0 << 54.6 << 26.4;
    QTest::newRow("second version") << V::kV2 << 270 + 9 * 0.6 << 54.6 << 25.0;
  }
  void variants() {
    QFETCH(TableLayout::Variant, variant);
    QFETCH(double, header);
    QFETCH(double, height);
    QFETCH(double, edge);
    QCOMPARE(TableLayout::HeaderWidth(variant, 27, 0.6, 1, 10), header);
    QCOMPARE(TableLayout::HeaderHeight(variant, 27, 0.6), height);
    QCOMPARE(TableLayout::CellEdge(variant, 27, 1), edge);
  }

  void rowDividers() {
    for (V v : {V::kFixed, V::kV2}) {
      const double thin = TableLayout::RowDivider(v, 3, 0.6);  // below row 4
      QCOMPARE(thin, 0.6);
      QVERIFY(TableLayout::RowDivider(v, 4, 0.6) > thin);  // below row 5
      QVERIFY(TableLayout::RowDivider(v, 9, 0.6) > thin);  // below row 10
      QCOMPARE(TableLayout::RowDivider(v, 5, 0.6), thin);  // below row 6
    }
    QCOMPARE(TableLayout::RowDivider(V::kV2, 4, 0.6), 0.9);
    // The fitted variant doubles d for the fifth line, 2 · 0.3, where the second version above
    // takes 1.5 · 0.6.
    QCOMPARE(TableLayout::RowDivider(V::kFitted, 4, 0.3), 0.6);
    // On device pixels: (variant, d, device pixel ratio, thin line, fifth-row line), in pixels.
    const struct {
      V v;
      // At ratio 3 the thin line is 0.6 · 3 = 1.8, rounded to 2, and the fifth 0.9 · 3 = 2.7,
      // rounded to 3. The last row is the one where the fifth line's own width decides: 4.5 rounds
      // to 5, above the minimum of 3 + 1.
      double d, ratio, thin, fifth;
    } snapped[] = {
        {V::kV2, 0.6, 1, 1, 2},    {V::kV2, 0.6, 2, 1, 2},    {V::kV2, 0.6, 3, 2, 3},
        {V::kFixed, 0.6, 1, 1, 2}, {V::kFixed, 0.6, 2, 1, 2}, {V::kFitted, 0.6, 1.5, 1, 2},
        {V::kV2, 3, 1, 3, 5},
    };
    for (const auto& s : snapped) {
      const double px = 1 / s.ratio;
      // Dividing by px turns the logical width back into device pixels; QCOMPARE on doubles is
      // fuzzy, so the rounding error of 1 / ratio does no harm.
      QCOMPARE(TableLayout::RowDivider(s.v, 3, s.d, px) / px, s.thin);
      QCOMPARE(TableLayout::RowDivider(s.v, 4, s.d, px) / px, s.fifth);
      QCOMPARE(TableLayout::RowDivider(s.v, 9, s.d, px) / px, s.fifth);
    }
  }

  void cellLines() {
    const auto first = TableLayout::CellLines(V::kFixed, 3, 20, 0.6);
    QCOMPARE(first.size(), size_t(3));
    QCOMPARE(first[0].x, 0.0);
    QCOMPARE(first[0].width, 1.2);
    // The first variant steps by 20 + 1 and ignores the 0.6 passed in; the second version below
    // steps by 20.6 and has no line at the left edge, hence one line fewer.
    QCOMPARE(first[1].x, 21.0);
    QCOMPARE(first[2].x, 42.0);
    QCOMPARE(first[2].width, 0.6);
    const auto second = TableLayout::CellLines(V::kV2, 3, 20, 0.6);
    QCOMPARE(second.size(), size_t(2));
    QCOMPARE(second[0].x, 20.6);
    QCOMPARE(second[1].x, 41.2);
  }

  void connector_data() {
    QTest::addColumn<QRectF>("source");
    QTest::addColumn<QRectF>("target");
    QTest::addColumn<QString>("expected");
    // The balls touch, so both ends meet in one point. That still counts as a segment, because
    // only the distance between the centres, here 20, is tested for zero.
    QTest::newRow("same column: bottom rim to top rim")
        << QRectF(100, 100, 20, 20) << QRectF(100, 120, 20, 20) << "110,120 110,120";
    // The centres (110, 110) and (140, 150) are 50 apart. With a radius of 10 the insets are 30 ·
    // 10 / 50 = 6 and 40 · 10 / 50 = 8, taken from the start and the end towards each other.
    QTest::newRow("centre offsets (30, 40): insets (6, 8)")
        << QRectF(100, 100, 20, 20) << QRectF(130, 140, 20, 20) << "116,118 134,142";
    // The start lies at y = 30, within the limit of 2.4 · 20 = 48.
    QTest::newRow("start within 2.4 heights of the top")
        << QRectF(100, 10, 20, 20) << QRectF(130, 140, 20, 20) << "none";
    // Both ends have x = 30, within the limit of 2.1 · 20 = 42, while their y of 120 would pass.
    QTest::newRow("left of 2.1 widths")
        << QRectF(20, 100, 20, 20) << QRectF(20, 120, 20, 20) << "none";
    QTest::newRow("equal centres")
        << QRectF(100, 100, 20, 20) << QRectF(100, 100, 20, 20) << "none";
  }
  void connector() {
    QFETCH(QRectF, source);
    QFETCH(QRectF, target);
    QFETCH(QString, expected);
    QCOMPARE(Text(TableLayout::Connector(source, target)), expected);
  }

  void grids_data() {
    QTest::addColumn<TableLayout::Variant>("variant");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("column2");  // x of column 2 in the scrolled part
    QTest::addColumn<double>("width");    // of the scrolled part
    QTest::addColumn<double>("header");
    // kColumns at c 20, d 0.6.
    QTest::newRow("fixed: one d more per column")
        << V::kFixed << 60.6 << 206.0 << 618.0 << 41.2;
    QTest::newRow("fitted: everything in the frozen part")
        << V::kFitted << 660.0 << 260.0 << 0.0 << 40.6;
    // The frozen part is 60 + 0.6 + 0.9, and column 2 follows a strip of 205.4 and a separator of
    // 0.9. Only two separators lie between the three scrolled columns.
    QTest::newRow("second version: 1.5d separators")
        << V::kV2 << 61.5 << 206.3 << 3 * 205.4 + 2 * 0.9 << 41.2;
  }
  void grids() {
    QFETCH(TableLayout::Variant, variant);
    QFETCH(double, left);
    QFETCH(double, column2);
    QFETCH(double, width);
    QFETCH(double, header);
    const auto g = TableLayout::Arrange(variant, kColumns, 12, 20, 0.6);
    QVERIFY(qFuzzyCompare(g.left, left));
    QVERIFY(qFuzzyCompare(g.x[2], column2));
    // qFuzzyCompare is relative and does not work against 0, which is the fitted variant's width,
    // so both sides are shifted by 1.
    QVERIFY(qFuzzyCompare(1 + g.width, 1 + width));
    QVERIFY(qFuzzyCompare(g.header, header));
    // Rows are c high with the row lines between them; the fifth line is thicker.
    QCOMPARE(g.rowY.size(), size_t(13));
    QVERIFY(qFuzzyCompare(g.rowY[1], 20 + TableLayout::RowDivider(variant, 0, 0.6)));
    // The distance from rowY[4] to rowY[5] contains the line below the fifth row, and the distance
    // before it only a thin one.
    QVERIFY(g.rowY[5] - g.rowY[4] > g.rowY[4] - g.rowY[3]);
    QVERIFY(qFuzzyCompare(g.rowY[6] - g.rowY[5], g.rowY[4] - g.rowY[3]));
  }

  void visibleRange() {
    const auto g = TableLayout::Arrange(V::kFixed, kColumns, 100, 20, 0.6);
    using P = std::pair<int, int>;
    // Row 4 starts at 82.4 and row 5 at 82.4 + 20 + 1.2 = 103.6, just past the band.
    QCOMPARE(TableLayout::VisibleRows(g, 0, 100), P(0, 5));
    // A row cut at the top still counts; so does one cut at the bottom.
    QCOMPARE(TableLayout::VisibleRows(g, 25, 30), P(1, 3));
    // Far below the body the range stays on the last of the 100 rows.
    QCOMPARE(TableLayout::VisibleRows(g, 1e6, 100), P(99, 100));
    QCOMPARE(TableLayout::VisibleRows(g, 0, 0), P(0, 0));
    const auto empty = TableLayout::Arrange(V::kFixed, kColumns, 0, 20, 0.6);
    QCOMPARE(TableLayout::VisibleRows(empty, 0, 100), P(0, 0));
    // Columns 1 … 3 start at 0, 206, 412 of the scrolled part.
    QCOMPARE(TableLayout::VisibleColumns(g, 0, 100), P(1, 2));
    // Column 1's strip ends at 205.4 and column 2 starts at 206, so a band from 200 to 210 meets
    // both.
    QCOMPARE(TableLayout::VisibleColumns(g, 200, 10), P(1, 3));
    QCOMPARE(TableLayout::VisibleColumns(g, 300, 1000), P(2, 4));
  }
};

// Runs the tests under a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TableLayoutTest)
#include "table_layout_test.moc"
