// The row-column family's pure parts: the code readers of every game, the empty-row and hot
// shading, the keno boards and the ranked bars.
#include <QTest>
#include <algorithm>

#include "models/hl_cells.h"
#include "models/hot_models.h"

using namespace kelto::app::hl;

namespace {

// The cells with a count, as "index" or "index×count", blank-separated.
QString Hits(const std::vector<int>& counts) {
  // Cells come out in index order, not draw order, and a repeated hit is written with a plain x,
  // as in "6x2".
  QStringList out;
  for (size_t i = 0; i < counts.size(); ++i) {
    if (counts[i] == 1) out << QString::number(i);
    if (counts[i] > 1) out << QStringLiteral("%1x%2").arg(i).arg(counts[i]);
  }
  return out.join(u' ');
}

int CountOf(const std::vector<double>& shades, double v) {
  // Exact comparison of doubles works here because the counted shades are assigned from the same
  // literals, not computed.
  return static_cast<int>(std::count(shades.begin(), shades.end(), v));
}

// A board as 9 lines of numbers, 0 the centre.
QString Rows(const Board& b) {
  QStringList lines;
  for (int r = 0; r < 9; ++r) {
    QStringList row;
    for (int c = 0; c < 9; ++c) row << QString::number(b.numbers[static_cast<size_t>(r * 9 + c)]);
    lines << row.join(u' ');
  }
  return lines.join(u'\n');
}

QString Texts(const QVariantList& bars) {
  QStringList out;
  for (const QVariant& bar : bars) {
    const QVariantMap m = bar.toMap();
    // The bar length is written in rounded thousandths, so rows compare as text without
    // floating-point noise: 5/16 = 0.3125 prints as 313.
    out << QStringLiteral("%1:%2:%3")
               .arg(m.value("text").toString())
               .arg(m.value("count").toLongLong())
               .arg(qRound(m.value("value").toDouble() * 1000));
  }
  return out.join(u' ');
}

}  // namespace

class HlCellsTest : public QObject {
  Q_OBJECT

 private slots:
  void readers_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("hits");
    // The kind travels as an int column and is cast back in readers().
    const auto k = [](Kind kind) { return static_cast<int>(kind); };
    // Front numbers sit at number − 1, back numbers at number + 34, so 06 and 07 become 40 and 41.
    QTest::newRow("5+2") << k(Kind::kDlt) << "01 02 03 04 05+06 07" << "0 1 2 3 4 40 41";
    QTest::newRow("5+2 one zone") << k(Kind::kDlt) << "01 02 03 04 05" << "";
    QTest::newRow("6+1") << k(Kind::kSsq) << "01 04 16 22 26 31+04" << "0 3 15 21 25 30 36";
    // 34 exceeds the front limit of 33 and 17 the back limit of 16; both are dropped while 01
    // still counts.
    QTest::newRow("6+1 out of range") << k(Kind::kSsq) << "34 01+17" << "0";
    QTest::newRow("7-of-30 special repeats") << k(Kind::kQlc) << "01 02 03 04 05 06 07+07"
                                             << "0 1 2 3 4 5 6x2";
    // Each of the first six digits adds ten times its position, and the last value starts at 60:
    // 60 + 14 = 74.
    QTest::newRow("7-star plus") << k(Kind::kQxc) << "1 2 3 4 5 6+14" << "1 12 23 34 45 56 74";
    QTest::newRow("7-star digits before plus") << k(Kind::kQxc) << "123456+14"
                                               << "1 12 23 34 45 56 74";
    // Six digits run together before the "+", where 12 stays one value and lands at 60 + 12 = 72.
    QTest::newRow("7-star as served") << k(Kind::kQxc) << "369543+12" << "3 16 29 35 44 53 72";
    // The blank after the first character selects the blank-separated reading.
    QTest::newRow("7-star blanks") << k(Kind::kQxc) << "8 5 5 8 5 1 1" << "8 15 25 38 45 51 61";
    QTest::newRow("7-star run together") << k(Kind::kQxc) << "1234567" << "1 12 23 34 45 56 67";
    // Six pieces leave the seventh position unknown, so nothing is counted, not even the six
    // digits.
    QTest::newRow("7-star six pieces") << k(Kind::kQxc) << "1 2 3 4 5 6" << "";
    QTest::newRow("3-digit run together") << k(Kind::kP3) << "458" << "4 15 28";
    QTest::newRow("3-digit as served") << k(Kind::kP3) << "2 9 6" << "2 19 26";
    // Only the digits before the "+" are marked: 4, 10 + 5 and 20 + 8.
    QTest::newRow("3-digit test number after plus") << k(Kind::kP3Hot) << "458+123" << "4 15 28";
    QTest::newRow("3-digit two digits") << k(Kind::kP3Omit) << "45" << "";
    QTest::newRow("5-digit") << k(Kind::kP5) << "9 2 8 8 2" << "9 12 28 38 42";
    QTest::newRow("5 of 15") << k(Kind::kSwxw) << "02 05 07 12 13" << "1 4 6 11 12";
    // Valid numbers alone are not enough; this kind wants exactly five pieces.
    QTest::newRow("5 of 15 four") << k(Kind::kSwxw) << "02 05 07 12" << "";
    // The piece "x" fails to parse and 81 is out of range, yet 01 and 80 still count at number −
    // 1.
    QTest::newRow("keno skips other pieces") << k(Kind::kKl8) << "01 x 80 81" << "0 79";
    // Boards count by number, not by cell, so 80 is at index 80 here and at 79 in the keno row
    // above.
    QTest::newRow("board by number") << k(Kind::kBoard) << "01 80" << "1 80";
    QTest::newRow("board empty") << k(Kind::kBoard) << "" << "";
  }

  void readers() {
    QFETCH(int, kind);
    QFETCH(QString, code);
    QFETCH(QString, hits);
    const std::vector<int> counts = CountCode(static_cast<Kind>(kind), code);
    // The size is checked for rejected texts too, since callers index the result by cell in either
    // case.
    QCOMPARE(static_cast<int>(counts.size()), CellCount(static_cast<Kind>(kind)));
    QCOMPARE(Hits(counts), hits);
  }

  // Empty rows and columns: 0.3; the others keep the base shade.
  void emptyRows() {
    const std::vector<int> dlt = CountCode(Kind::kDlt, "01 02 03 04 05+06 07");
    const std::vector<double> seven = EmptyShades(dlt, 7, 0.21);
    // With 7 columns the hits 0 to 4, 40 and 41 use rows 0 and 5 and every column. Those two rows
    // keep 14 cells at the base shade, which leaves 47 − 14 = 33.
    QCOMPARE(CountOf(seven, 0.3), 33);
    QCOMPARE(seven[5], 0.21);   // row 0, undrawn
    QCOMPARE(seven[7], 0.3);    // row 1 is empty
    QCOMPARE(seven[46], 0.3);   // row 6 is empty
    // Other columns: the same counts, rows and columns recomputed.
    const std::vector<double> five = EmptyShades(dlt, 5, 0.21);
    // With 5 columns, 40 and 41 move to row 8, so two full rows of five stay at the base shade.
    QCOMPARE(CountOf(five, 0.3), 47 - 10);  // rows 0 and 8 used, columns all used
    // A text of another shape counts nothing: every cell at 0.3.
    const std::vector<double> none = EmptyShades(CountCode(Kind::kSsq, "x"), 7, 0.21);
    // Without a "+" no cell is hit, so every row and column is empty.
    QCOMPARE(CountOf(none, 0.3), 49);
    QCOMPARE(BaseShade(Kind::kKl8), 0.15);
  }

  void hotShades() {
    std::vector<qint64> p3(30);
    // Values repeat 0 to 10, so the largest is 10: index 0 shows the floor, 5 the half and 10 the
    // full shade.
    for (int i = 0; i < 30; ++i) p3[static_cast<size_t>(i)] = i % 11;  // 0 to 10
    const std::vector<double> ratio = RatioShades(p3);
    QCOMPARE(ratio[0], 0.015);
    QCOMPARE(ratio[10], 1.0);
    QCOMPARE(ratio[5], 0.5);
    QCOMPARE(CountOf(RatioShades(std::vector<qint64>(30, 0)), 0.015), 30);
    // Equal values give the full shade here, whereas RatioShades() gives the floor when all are 0.
    QCOMPARE(CountOf(RangeShades(std::vector<qint64>(80, 7)), 1.0), 80);
    const std::vector<double> range = RangeShades({12, 37, 20});
    QCOMPARE(range[0], 0.015);
    QCOMPARE(range[1], 1.0);
    // The span is 37 − 12 = 25 and the value 20 is 17 below the largest.
    QCOMPARE(range[2], 1.0 - 17.0 / 25.0);
  }

  void labels_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("label");
    const auto k = [](Kind kind) { return static_cast<int>(kind); };
    QTest::newRow("5+2 front") << k(Kind::kDlt) << 34 << "35";
    // Cells 34 and 35 check both sides of the zone border, where numbering restarts at 01.
    QTest::newRow("5+2 back") << k(Kind::kDlt) << 35 << "01";
    QTest::newRow("6+1 blue") << k(Kind::kSsq) << 36 << "04";
    // The seventh position runs past 9, so its label is cell − 60 and not a remainder of ten; cell
    // 59 below is the last one that uses the remainder.
    QTest::newRow("7-star seventh") << k(Kind::kQxc) << 74 << "14";
    QTest::newRow("7-star digit") << k(Kind::kQxc) << 59 << "9";
    QTest::newRow("3-digit") << k(Kind::kP3Hot) << 28 << "8";
    // This kind's labels have no leading zero, unlike the keno labels.
    QTest::newRow("5 of 15") << k(Kind::kSwxw) << 4 << "5";
    QTest::newRow("keno") << k(Kind::kKl8Omit) << 11 << "12";
  }

  void labels() {
    QFETCH(int, kind);
    QFETCH(int, cell);
    QFETCH(QString, label);
    QCOMPARE(Label(static_cast<Kind>(kind), cell), label);
  }

  void boards_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("rows");
    // The rings close at 8, 24, 48 and 80, each at its lower left corner, and the next ring starts
    // one cell to the left.
    QTest::newRow("01->80") << 0
                            << "56 57 58 59 60 61 62 63 64\n"
                               "55 30 31 32 33 34 35 36 65\n"
                               "54 29 12 13 14 15 16 37 66\n"
                               "53 28 11 2 3 4 17 38 67\n"
                               "52 27 10 1 0 5 18 39 68\n"
                               "51 26 9 8 7 6 19 40 69\n"
                               "50 25 24 23 22 21 20 41 70\n"
                               "49 48 47 46 45 44 43 42 71\n"
                               "80 79 78 77 76 75 74 73 72";
    // Clockwise from the top left corner inward, with 80 stopping beside the centre because the
    // walk may not enter it.
    QTest::newRow("80->01") << 1
                            << "1 2 3 4 5 6 7 8 9\n"
                               "32 33 34 35 36 37 38 39 10\n"
                               "31 56 57 58 59 60 61 40 11\n"
                               "30 55 72 73 74 75 62 41 12\n"
                               "29 54 71 80 0 76 63 42 13\n"
                               "28 53 70 79 78 77 64 43 14\n"
                               "27 52 69 68 67 66 65 44 15\n"
                               "26 51 50 49 48 47 46 45 16\n"
                               "25 24 23 22 21 20 19 18 17";
    // The unit 1 is in the middle of each outer block, and the tens take the places of their
    // groups around the centre.
    QTest::newRow("9分组") << 2
                           << "13 14 15 23 24 25 33 34 35\n"
                              "12 11 16 22 21 26 32 31 36\n"
                              "19 18 17 29 28 27 39 38 37\n"
                              "3 4 5 30 40 50 43 44 45\n"
                              "2 1 6 20 0 60 42 41 46\n"
                              "9 8 7 10 80 70 49 48 47\n"
                              "73 74 75 63 64 65 53 54 55\n"
                              "72 71 76 62 61 66 52 51 56\n"
                              "79 78 77 69 68 67 59 58 57";
  }

  void boards() {
    QFETCH(int, id);
    QFETCH(QString, rows);
    QCOMPARE(Rows(Layout(id)), rows);
    // Cell 40 holds the number 0, so it must show the tile and not "00".
    QCOMPARE(Layout(id).labels[40], CentreTile());
  }

  // Where single numbers land on the computed layouts, and the opacity of their cells.
  void layoutPlaces_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("ring");
    // The 40 odd numbers come first and rings 1 and 2 hold 24 cells, so 79 is the 16th cell of
    // ring 3, on its right side. 02 follows directly below.
    QTest::newRow("奇偶 79 row 6 column 8") << 3 << 79 << 5 * 9 + 7 << 3;
    QTest::newRow("奇偶 02 one below") << 3 << 2 << 6 * 9 + 7 << 3;
    QTest::newRow("尾号 10 left of the centre") << 6 << 10 << 4 * 9 + 3 << 1;
    QTest::newRow("尾号 80 ends ring 1") << 6 << 80 << 5 * 9 + 3 << 1;
    // 1 and the 22 primes up to 79 take 23 places, which puts 79 one cell before ring 2 closes.
    QTest::newRow("质合 79 ends ring 2 at 23") << 4 << 79 << 6 * 9 + 3 << 2;
    QTest::newRow("012路 3 first") << 5 << 3 << 4 * 9 + 3 << 1;
  }

  void layoutPlaces() {
    QFETCH(int, id);
    QFETCH(int, number);
    QFETCH(int, cell);
    QFETCH(int, ring);
    const Board& b = Layout(id);
    QCOMPARE(b.numbers[static_cast<size_t>(cell)], number);
    // Rings are looked up by number while numbers and opacity are looked up by cell, so this
    // checks that the two directions agree.
    QCOMPARE(b.rings[static_cast<size_t>(number)], ring);
    QCOMPARE(b.opacity[static_cast<size_t>(cell)], ring / 9.0);
  }

  void tailRingHoldsTheTens() {
    const Board& b = Layout(6);
    for (int n = 10; n <= 80; n += 10) QCOMPARE(b.rings[static_cast<size_t>(n)], 1);
    // The eight multiples of ten fill ring 1, so 1, next in the order, opens ring 2.
    QCOMPARE(b.rings[1], 2);
  }

  void nineGroupOpacity() {
    const Board& b = Layout(2);
    QCOMPARE(b.opacity[0], 0.42);  // a block's corner
    QCOMPARE(b.opacity[1], 0.51);
    QCOMPARE(b.opacity[10], 0.51);  // a block's centre
  }

  // Ranked bars: equal counts by number ascending; hot bars full when all counts are equal,
  // cold bars empty when the largest count is 0.
  void bars_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<std::vector<qint64>>("values");
    QTest::addColumn<QString>("bars");
    // The smallest count is 5 and the largest 16, so 13 gives a hot bar of 1 − 3/11 = 0.727. The
    // two counts of 8, at indexes 3 and 8, test the tie order.
    const std::vector<qint64> digits{5, 6, 16, 8, 9, 10, 11, 12, 8, 13};
    QTest::newRow("hot") << "hot" << digits << "2:16:1000 9:13:727 7:12:636 6:11:545 5:10:455 4:9:364";
    // Cold bars are shares of the largest count, so even the smallest keeps some length: 5/16.
    QTest::newRow("cold") << "cold" << digits << "0:5:313 1:6:375 3:8:500 8:8:500 4:9:563 5:10:625";
    QTest::newRow("hot all equal") << "hot" << std::vector<qint64>(10, 4)
                                   << "0:4:1000 1:4:1000 2:4:1000 3:4:1000 4:4:1000 5:4:1000";
    QTest::newRow("cold all zero") << "cold" << std::vector<qint64>(10, 0)
                                   << "0:0:0 1:0:0 2:0:0 3:0:0 4:0:0 5:0:0";
    // The distinct values leave no ties, so the order does not depend on how equal omissions are
    // sorted.
    QTest::newRow("omission largest first") << "omit" << std::vector<qint64>{31, 2, 0, 5, 14, 1, 13, 3, 7, 4}
                                            << "0:31:1000 4:14:452 6:13:419 8:7:226 3:5:161 9:4:129";
    // Fewer than six values are all listed; the smaller one gets an empty bar because it is the
    // minimum.
    QTest::newRow("short list") << "hot" << std::vector<qint64>{1, 3} << "1:3:1000 0:1:0";
  }

  void bars() {
    QFETCH(QString, list);
    QFETCH(std::vector<qint64>, values);
    QFETCH(QString, bars);
    // Any list name other than "hot" or "cold" runs the omission bars.
    const QVariantList out = list == "hot"    ? HotOmitRowModel::HotBars(values, 0)
                             : list == "cold" ? HotOmitRowModel::ColdBars(values, 0)
                                              : HotOmitRowModel::OmitBars(values, 0);
    QCOMPARE(Texts(out), bars);
  }

  void eightyValuesRankFifteen() {
    std::vector<qint64> values(80);
    for (int i = 0; i < 80; ++i) values[static_cast<size_t>(i)] = i;
    const QVariantList hot = HotOmitRowModel::HotBars(values, 1);
    QCOMPARE(hot.size(), 15);
    // The largest count is at index 79; with 1 as the second argument its text is "80", while the
    // rows above pass 0 and expect the plain index.
    QCOMPARE(hot.first().toMap().value("text").toString(), QStringLiteral("80"));
    QCOMPARE(HotOmitRowModel::OmitBars(std::vector<qint64>(10, 1), 0).size(), 6);
  }
};

// The moc include that follows is needed because a class with Q_OBJECT is defined in this source
// file itself.
QTEST_GUILESS_MAIN(HlCellsTest)
#include "hl_cells_test.moc"
