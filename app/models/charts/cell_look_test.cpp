// What a trend-table cell paints from its marks, count and miss, in the three cell sets; the
// 3D sum table.
#include "models/charts/cell_look.h"

#include <QTest>

#include "models/charts/hz3d_model.h"
#include "models/shell/theme_model.h"

using namespace kelto::app;
using V = TableLayout::Variant;
using Kind = CellLook::Kind;

// The data tables below carry both enums as columns, which needs them known to Qt's meta-type
// system. The macro specialises a Qt template, so it has to stand at global scope, outside any
// namespace.
Q_DECLARE_METATYPE(TableLayout::Variant)
Q_DECLARE_METATYPE(CellLook::Kind)

namespace {

// The shape colour that Cell gives its cells. Its channels F4, 43 and 36 come back in the expected
// translucent colours further down, where only the alpha differs.
constexpr QRgb kRed = 0xFFF44336;

// Builds a cell from what the look depends on. The three numbers are count, miss and shape in that
// order, so Cell({}, 0, 7) is a cell without a hit that has missed 7 times, and Cell({}, 1, 0, 2)
// is a hit of shape 2. Colours that differ from red on white are set on the result afterwards.
FtCell Cell(std::initializer_list<FtCellStat> marks, qint64 count, qint64 miss = 0,
            qint64 shape = 0, const char* text = "5") {
  FtCell c;
  for (FtCellStat m : marks) c.marks.add(m);
  c.count = count;
  c.miss = miss;
  c.shape = shape;
  c.text = QString::fromUtf8(text);
  c.shapeColor = kRed;
  c.textColor = FtHeader::kWhite;
  return c;
}

// Sets the six display switches together; ballShadow and ground keep their defaults. All(false)
// differs from a default CellFlags, in which showZlXL is on.
CellFlags All(bool on) {
  CellFlags f;
  f.showMiss = f.showTh = f.showCh = f.showLh = f.showBh = f.showZlXL = on;
  return f;
}

}  // namespace

// Each slot whose name ends in _data fills the rows for the slot of the same name, which QTest
// then runs once per row. The looks are computed for a cell side of 27, so the expected sizes
// follow from that number.
class CellLookTest : public QObject {
  Q_OBJECT

 private slots:
  // The rows fix the order in which highlights replace each other: tsBh beats tsTh, TsZlXl beats
  // tsBh, and TsBlue beats what came before it. Moving a rule in HitColor changes which colour a
  // cell with two marks gets.
  void hitColours_data() {
    QTest::addColumn<FtCell>("cell");
    QTest::addColumn<bool>("switches");
    QTest::addColumn<QRgb>("colour");
    using S = FtCellStat;
    QTest::newRow("plain hit") << Cell({}, 1) << true << kRed;
    QTest::newRow("jump, switch on") << Cell({S::tsTh}, 1) << true << cell_colors::kLightBlue;
    QTest::newRow("jump, switch off") << Cell({S::tsTh}, 1) << false << kRed;
    QTest::newRow("jump and neighbour: the later rule wins")
        << Cell({S::tsTh, S::tsBh}, 1) << true << cell_colors::kGreen;
    QTest::newRow("repeat and run") << Cell({S::tsCh, S::tsLh}, 1) << true
                                    << cell_colors::kPurpleAccent;
    QTest::newRow("diagonal over neighbour") << Cell({S::tsBh, S::TsZlXl}, 1) << true
                                             << cell_colors::kBrown;
    // The switches are off here, so the TsZlXl highlight does not apply, yet TsBlue still colours
    // the cell: it has no switch of its own.
    QTest::newRow("blue whatever the switches") << Cell({S::TsBlue, S::TsZlXl}, 1) << false
                                                << cell_colors::kBlueAccent;
    QTest::newRow("blue over every switch") << Cell({S::tsTh, S::TsBlue}, 1) << true
                                            << cell_colors::kBlueAccent;
  }
  // The cells have count 1 and shape 0, so they are balls whose fill is the hit colour itself.
  // Each row runs through the three variants because the hit colour must not depend on the cell
  // set.
  void hitColours() {
    QFETCH(FtCell, cell);
    QFETCH(bool, switches);
    QFETCH(QRgb, colour);
    CellFlags f = All(switches);
    for (V v : {V::kFixed, V::kFitted, V::kV2}) {
      const CellLook look = CellLook::Of(v, cell, f, 27);
      QVERIFY(look.hit);
      QCOMPARE(look.fill, colour);
    }
  }

  // The value types in a row must match the column types exactly, or QTest aborts; hence QRgb(0)
  // instead of a plain 0. String literals are the exception, as QTest turns them into QString.
  void kinds_data() {
    QTest::addColumn<TableLayout::Variant>("variant");
    QTest::addColumn<FtCell>("cell");
    QTest::addColumn<bool>("showMiss");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRgb>("colour");  // the fill, else the text colour
    using S = FtCellStat;
    // The count alone decides a hit. With count 0 the tsTh mark has no effect, and miss 0 leaves
    // nothing to write even though the miss switch is on.
    QTest::newRow("count 0 with hit marks is no hit")
        << V::kFixed << Cell({S::tsTh}, 0, 0) << true << Kind::kNone << "" << QRgb(0);
    QTest::newRow("miss shown while the switch is on")
        << V::kFixed << Cell({}, 0, 7) << true << Kind::kText << "7" << cell_colors::kGrey350;
    QTest::newRow("miss hidden while the switch is off")
        << V::kFixed << Cell({}, 0, 7) << false << Kind::kNone << "" << QRgb(0);
    QTest::newRow("miss 0 shows nothing")
        << V::kFixed << Cell({}, 0, 0) << true << Kind::kNone << "" << QRgb(0);
    // Alpha 77 of 255 is about 30 % of the red shape colour. The default ground is light, so the
    // faded figure keeps this colour and is not adjusted for contrast.
    QTest::newRow("omission-coloured miss")
        << V::kV2 << Cell({S::tsYl}, 0, 3) << true << Kind::kText << "3"
        << qRgba(0xF4, 0x43, 0x36, 77);
    QTest::newRow("statistics cell shows its miss without the switch")
        << V::kFixed << Cell({S::tsStats}, 0, 15) << false << Kind::kText << "15"
        << cell_colors::kBlack45;
    // A logic cell is drawn although its count is 0. It writes its own text and not its miss of 4,
    // on the shape colour at alpha 38, about 15 %.
    QTest::newRow("logic cell") << V::kFixed << Cell({S::tsLgc}, 0, 4, 0, "大") << false
                                << Kind::kRect << "大" << qRgba(0xF4, 0x43, 0x36, 38);
    // With tsOmit the figure comes from the cell's text, not from its miss. The text "0" turns
    // grey, while "12" in the next row takes the shape colour.
    QTest::newRow("omission text 0 is grey")
        << V::kFixed << Cell({S::tsTxt, S::tsOmit}, 0, 0, 0, "0") << false << Kind::kText << "0"
        << cell_colors::kGrey;
    QTest::newRow("omission text in the shape colour")
        << V::kFixed << Cell({S::tsTxt, S::tsOmit}, 0, 0, 0, "12") << false << Kind::kText
        << "12" << kRed;
    QTest::newRow("text cell on the shape colour")
        << V::kV2 << Cell({S::tsTxt}, 1, 0, 0, "组六") << false << Kind::kText << "组六" << kRed;
    QTest::newRow("shape 1 rectangle") << V::kFixed << Cell({}, 1, 0, 1) << false << Kind::kRect
                                       << "5" << kRed;
    // Shape 2 has no fill, so the red compared here is the text colour, whereas for shape 1 above
    // it is the fill. The outlined row of chipText checks the two separately.
    QTest::newRow("shape 2 coloured text")
        << V::kFixed << Cell({}, 1, 0, 2) << false << Kind::kRect << "5" << kRed;
    QTest::newRow("shape 0 ball") << V::kFixed << Cell({}, 1, 0, 0) << false << Kind::kBall
                                  << "5" << kRed;
    // The miss of 2 is not written, as the switch is off; the ring shows the cell's own text. The
    // same mark in the fixed set, in the next row, paints nothing.
    QTest::newRow("previous-draw ring only in the fitted set")
        << V::kFitted << Cell({S::TsPre}, 0, 2) << false << Kind::kRing << "5" << 0xFFFFFFFFu;
    QTest::newRow("previous-draw mark elsewhere shows nothing")
        << V::kFixed << Cell({S::TsPre}, 0, 0) << false << Kind::kNone << "" << QRgb(0);
  }
  void kinds() {
    QFETCH(TableLayout::Variant, variant);
    QFETCH(FtCell, cell);
    QFETCH(bool, showMiss);
    QFETCH(Kind, kind);
    QFETCH(QString, text);
    QFETCH(QRgb, colour);
    CellFlags f;
    f.showMiss = showMiss;
    const CellLook look = CellLook::Of(variant, cell, f, 27);
    QCOMPARE(look.kind, kind);
    QCOMPARE(look.text, text);
    // For kNone no colour is compared, so QRgb(0) in those rows is only a filler. Otherwise alpha
    // 0 means that no fill is painted, and the text colour is compared in its place.
    if (kind != Kind::kNone) {
      QCOMPARE(qAlpha(look.fill) != 0 ? look.fill : look.textColor, colour);
      QVERIFY(look.fontSize > 0);
    }
  }

  // Checks the badge threshold and the box sizes for a side of 27. A count of 1 gives badge 0, so
  // the badge starts at 2. A fixed ball is 27 − 2 = 25 wide, a fitted one 27 − 0.6 = 26.4.
  void badgeAndSizes() {
    const CellLook one = CellLook::Of(V::kFixed, Cell({}, 1), {}, 27);
    QCOMPARE(one.badge, qint64(0));
    const CellLook two = CellLook::Of(V::kFixed, Cell({}, 2), {}, 27);
    QCOMPARE(two.badge, qint64(2));
    QCOMPARE(two.size, QSizeF(25, 25));
    QCOMPARE(CellLook::Of(V::kFitted, Cell({}, 1), {}, 27).size, QSizeF(26.4, 26.4));
    // Rectangles are c − 2 high, the fitted ones c; shape 4 is c high everywhere.
    QCOMPARE(CellLook::Of(V::kFixed, Cell({}, 1, 0, 1), {}, 27).size.height(), 25.0);
    QCOMPARE(CellLook::Of(V::kFitted, Cell({}, 1, 0, 1), {}, 27).size.height(), 27.0);
    QCOMPARE(CellLook::Of(V::kV2, Cell({}, 1, 0, 4), {}, 27).size.height(), 27.0);
    // The raised ball only in the fitted and second-version sets.
    CellFlags raised;
    raised.ballShadow = true;
    QVERIFY(!CellLook::Of(V::kFixed, Cell({}, 1), raised, 27).raised);
    QVERIFY(CellLook::Of(V::kV2, Cell({}, 1), raised, 27).raised);
    // A wide ball stays within its row.
    FtCell wide = Cell({}, 1);
    // The slot is now 1.8 × 27 = 48.6 wide, but a ball has to stay round, so the row height limits
    // it to 25 × 25. A rectangle does use the width, as sumTable shows.
    wide.width = 1.8;
    QCOMPARE(CellLook::Of(V::kFixed, wide, {}, 27).size, QSizeF(25, 25));
  }

  // A filled chip keeps its text colour where it reads on the fill (4.5:1) and writes black or
  // white, the better of the two, where it does not; text without a fill, a translucent fill
  // and the balls keep theirs.
  void chipText_data() {
    QTest::addColumn<FtCell>("cell");
    QTest::addColumn<QRgb>("fill");
    QTest::addColumn<QRgb>("text");
    using S = FtCellStat;
    // A hit with count 1, so the shape picks the look: 1 and 3 are filled, 2 is outlined, 0 is a
    // ball.
    const auto chip = [](QRgb fill, QRgb text, qint64 shape = 1) {
      FtCell c = Cell({}, 1, 0, shape, "大");
      c.shapeColor = fill;
      c.textColor = text;
      return c;
    };
    // A text cell with count 0: its fill comes from the tsTxt mark and not from a hit, and it
    // follows the same contrast rule as the chips.
    const auto label = [](QRgb fill, QRgb text) {
      FtCell c = Cell({S::tsTxt}, 0, 0, 0, "3:4");
      c.shapeColor = fill;
      c.textColor = text;
      return c;
    };
    constexpr QRgb kWhite = FtHeader::kWhite;
    constexpr QRgb kBlack = 0xFF000000;
    QTest::newRow("white on lime") << chip(0xFFCDDC39, kWhite) << 0xFFCDDC39u << kBlack;
    QTest::newRow("white on amber, shape 3")
        << chip(0xFFFFC107, kWhite, 3) << 0xFFFFC107u << kBlack;
    // By the WCAG formula white on this blue reaches only about 3.1:1 and black about 6.7:1, so
    // the text turns black. On the purple of the next row white reaches about 6.3:1 and stays.
    QTest::newRow("white on blue") << chip(0xFF2196F3, kWhite) << 0xFF2196F3u << kBlack;
    QTest::newRow("white on purple reads") << chip(0xFF9C27B0, kWhite) << 0xFF9C27B0u << kWhite;
    QTest::newRow("grey on grey") << chip(cell_colors::kGrey, FtHeader::kGrey) << cell_colors::kGrey
                                  << kBlack;
    // The row in which the replacement is white: on this indigo white has about 6.9:1 and black
    // only about 3.1:1. It catches a rule that would always fall back to black.
    QTest::newRow("grey on indigo") << chip(0xFF3F51B5, FtHeader::kGrey) << 0xFF3F51B5u << kWhite;
    QTest::newRow("text cell on green") << label(0xFF4CAF50, kWhite) << 0xFF4CAF50u << kBlack;
    QTest::newRow("text cell on brown reads") << label(0xFF795548, kWhite) << 0xFF795548u << kWhite;
    QTest::newRow("outlined: no fill") << chip(0xFFCDDC39, kWhite, 2) << 0u << 0xFFCDDC39u;
    // White on this red is only about 3.7:1, so a filled chip would change its text here; the ball
    // is exempt.
    QTest::newRow("ball keeps white") << chip(kRed, kWhite, 0) << kRed << kWhite;
  }

  void chipText() {
    QFETCH(FtCell, cell);
    QFETCH(QRgb, fill);
    QFETCH(QRgb, text);
    const CellLook look = CellLook::Of(V::kFitted, cell, {}, 27);
    QCOMPARE(look.fill, fill);
    QCOMPARE(look.textColor, text);
  }

  // On the dark ground every figure reads at 4.5:1 on what is under it: the statistics rows,
  // the misses in grey and in the omission colour at their faded alpha, the omission figures
  // in the shape colour, the text on a translucent logic fill.
  void figuresReadOnTheDarkGround_data() {
    QTest::addColumn<FtCell>("cell");
    QTest::addColumn<TableLayout::Variant>("variant");
    using S = FtCellStat;
    // Cell always sets a red shape colour, so the blue and indigo cases are built apart. Dark hues
    // matter most here, since they need the most lightening on a dark ground.
    FtCell blue = Cell({S::tsYl}, 0, 9);
    blue.shapeColor = 0xFF2196F3;
    FtCell indigo = Cell({S::tsTxt, S::tsOmit}, 0, 0, 0, "12");
    indigo.shapeColor = 0xFF3F51B5;
    QTest::newRow("statistics row") << Cell({S::tsStats}, 0, 15) << V::kFixed;
    QTest::newRow("grey miss") << Cell({}, 0, 7) << V::kFixed;
    QTest::newRow("omission-coloured miss, v2") << Cell({S::tsYl}, 0, 3) << V::kV2;
    QTest::newRow("omission-coloured miss, fitted") << Cell({S::tsYl}, 0, 3) << V::kFitted;
    QTest::newRow("blue miss") << blue << V::kV2;
    QTest::newRow("omission figure in red")
        << Cell({S::tsTxt, S::tsOmit}, 0, 0, 0, "12") << V::kFixed;
    QTest::newRow("omission figure in indigo") << indigo << V::kFixed;
    QTest::newRow("logic cell") << Cell({S::tsLgc}, 0, 4, 0, "大") << V::kFixed;
  }
  void figuresReadOnTheDarkGround() {
    QFETCH(FtCell, cell);
    QFETCH(TableLayout::Variant, variant);
    CellFlags f;
    f.showMiss = true;
    f.ground = 0xFF303030;
    const CellLook look = CellLook::Of(variant, cell, f, 27);
    // Without this check a cell that paints no text could still pass on the ratio of unused
    // colours.
    QVERIFY(!look.text.isEmpty());
    // Contrast is defined for opaque colours, so both layers are flattened first: the fill over
    // the ground, then the text over that result. A fill of alpha 0 leaves the ground itself.
    // Comparing the raw RGB of a faded figure would overstate how well it reads.
    const QRgb under = Over(look.fill, f.ground);
    const double ratio = ContrastRatio(Over(look.textColor, under), under);
    QVERIFY2(ratio >= 4.5, qPrintable(QString::number(ratio)));
  }

  // Checks the table of digit sums of 000 to 999. Sums run from 0 to 27, hence 28 rows, and
  // `texts` joins the cells of one row, with empty cells at either end trimmed away.
  void sumTable() {
    const FtTable t = Table3DHzChartModel::Build();
    QCOMPARE(t.headers.size(), size_t(7));
    QCOMPARE(t.columns.size(), size_t(7));
    auto texts = [&](int column, int sum) {
      QStringList out;
      for (const FtCell& c : t.columns[size_t(column)].rows[size_t(sum)].cells) {
        out << c.text;
      }
      return out.join(u' ').trimmed();
    };
    QCOMPARE(texts(0, 13), QStringLiteral("13"));
    // 13 is not divisible by 3, so no triple such as 444 has this sum and the column stays empty.
    QCOMPARE(texts(1, 13), QString());
    QCOMPARE(texts(2, 13), QStringLiteral("229 337 445 553 661"));
    QCOMPARE(texts(3, 13), QStringLiteral("049 058 067 139 148 157 238 247 256 346"));
    QCOMPARE(texts(4, 13), QStringLiteral("15"));
    QCOMPARE(texts(5, 13), QStringLiteral("15"));
    // Counts ordered numbers: the 5 sets with a pair have 3 orders each and the 10 sets of
    // distinct digits have 6, so 15 + 60 = 75. For sum 3 it is 111, 003 and 012: 1 + 3 + 6 = 10.
    QCOMPARE(texts(6, 13), QStringLiteral("75"));
    QCOMPARE(texts(1, 0), QStringLiteral("000"));
    QCOMPARE(texts(2, 2), QStringLiteral("002 110"));
    QCOMPARE(texts(3, 3), QStringLiteral("012"));
    QCOMPARE(texts(6, 3), QStringLiteral("10"));
    QCOMPARE(texts(1, 27), QStringLiteral("999"));
    int straight = 0;
    for (int s = 0; s < 28; ++s) straight += texts(6, s).toInt();
    // Each number from 000 to 999 has exactly one sum, so the counts over the 28 rows must add up
    // to 1000. A number missed or counted twice in any row shows here.
    QCOMPARE(straight, 1000);
    // Every cell is a transparent rectangle in its column's colour.
    const FtCell& c = t.columns[3].rows[13].cells[0];
    const CellLook look = CellLook::Of(V::kFixed, c, {}, 27);
    QCOMPARE(look.kind, Kind::kRect);
    QCOMPARE(look.fill, QRgb(0));
    QCOMPARE(look.textColor, t.columns[3].rows[13].shapeColor);
    QCOMPARE(look.size, QSizeF(27 * 1.8 - 2, 25));
    // The left part is 1.8 × 27 + 0.6 = 49.2, and the width is 19 times that, 934.8.
    const auto g = TableLayout::Arrange(V::kFixed, TableLayout::Columns(t), 28, 27, 0.6);
    QCOMPARE(g.left, 49.2);
    QVERIFY(qFuzzyCompare(g.width, 934.8));
    // The predicates look at the order of the digits, not just at which digits occur: 110 and 101
    // hold the same digits, as do 012 and 210, but only the first of each is accepted.
    QVERIFY(Table3DHzChartModel::isZ3("110") && !Table3DHzChartModel::isZ3("101"));
    QVERIFY(Table3DHzChartModel::isZ6("012") && !Table3DHzChartModel::isZ6("210"));
    QVERIFY(Table3DHzChartModel::isZx("777") && !Table3DHzChartModel::isZx("778"));
  }
};

QTEST_GUILESS_MAIN(CellLookTest)
#include "cell_look_test.moc"
