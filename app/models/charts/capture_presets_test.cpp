// The capture presets: the nine lists, the picture heights and the draw-count fitting, and
// (against the real kelto_server on the histories of data/draws) that every chart key of a
// trend-table preset is one of its game's table keys. The server part skips while the server
// binary has not been built.
#include "models/charts/capture_presets.h"

#include <QDir>
#include <QTest>
#include <set>

#include "lot/id.h"
#include "services/device_data.h"
#include "services/session.h"
#include "testing/await.h"
#include "testing/build_paths.h"
#include "testing/fixture.h"
#include "testing/real_server.h"

using namespace kelto::app;
using kelto::app::testing::Await;

namespace {

// A fixed moment, so the year checks and the file names do not depend on the day the test runs.
const QDateTime kNow(QDate(2026, 8, 20), QTime(12, 0));

// A bare trend-table preset for the height tests, without keys or a name. The limit of 100 is a
// known start, so a test can tell whether the fitting rewrote it.
CaptureChart Table(double divisor, double rows, bool fit, bool footer) {
  CaptureChart preset;
  preset.cellDivisor = divisor;
  preset.rows = rows;
  preset.fitHeight = fit;
  preset.extraRows = footer;
  preset.query = QueryItem::origin(kNow);
  preset.query.limit = 100;
  return preset;
}

}  // namespace

class CapturePresetsTest : public QObject {
  Q_OBJECT

 private:
  // Declared first and so destroyed last: the server object outlives the session that talks to it.
  kelto::app::testing::RealServer server_;
  DeviceData device_;
  // Takes device_ by reference in its initializer, so device_ has to be declared above it.
  Session session_{device_};

 private slots:
  void listsOfTheNineGames_data() {
    QTest::addColumn<int>("game");
    // The counts add up to 104, seven of them keno layouts; the 97 left are the number the server
    // test expects. A preset added to a list changes the count here and, for a trend table, that
    // total too.
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("caption");
    QTest::newRow("15x5") << int(ID::Id15x5) << 6 << QStringLiteral("每天开奖");
    QTest::newRow("七乐彩") << int(ID::IdQlc) << 6 << QStringLiteral("每周一 、 三 、 五开奖");
    QTest::newRow("双色球") << int(ID::IdSsq) << 12 << QStringLiteral("每周二 、 四 、 日开奖");
    QTest::newRow("福彩3D") << int(ID::Id3d) << 9 << QStringLiteral("每天开奖");
    QTest::newRow("大乐透") << int(ID::IdDlt) << 12 << QStringLiteral("每周一、三、六开奖");
    QTest::newRow("七星彩") << int(ID::IdQxc) << 10 << QStringLiteral("每周二、五、日开奖");
    QTest::newRow("体彩P5") << int(ID::IdP5) << 7 << QStringLiteral("每天开奖");
    QTest::newRow("体彩P3") << int(ID::IdP3) << 9 << QStringLiteral("每天开奖");
    QTest::newRow("快乐8") << int(ID::IdKl8) << 33 << QStringLiteral("每天开奖 21:00 截止销售");
  }
  void listsOfTheNineGames() {
    QFETCH(int, game);
    QFETCH(int, count);
    QFETCH(QString, caption);
    const std::vector<CaptureChart> list = CapturePresets(ID(game), kNow);
    QCOMPARE(int(list.size()), count);
    QCOMPARE(list.front().caption, caption);
    // Checks what holds for every preset. A keno layout is exempt from the divisor and key checks,
    // because it carries 0 and an empty list.
    for (const CaptureChart& preset : list) {
      QCOMPARE(int(preset.args.id), game);
      QCOMPARE(preset.args.set.t, 3);
      QVERIFY(!preset.args.set.n.isEmpty());
      QCOMPARE(preset.query.year, 2026);
      QVERIFY(preset.rows > 0);
      if (preset.kl8Layout == 0) {
        QVERIFY(preset.cellDivisor > 0);
        QVERIFY(!preset.args.set.l.empty());
      }
    }
    // A game without a list gives an empty one.
    QVERIFY(CapturePresets(ID::IdZc, kNow).empty());
  }

  // The places and file names the runs name, and what sets each preset apart.
  void presetsOfNote() {
    // Fixed indices are used on purpose: the order of a list numbers its pictures, so a moved row
    // has to fail here.
    const std::vector<CaptureChart> ssq = ChartOriginFcSsq(kNow);
    // The file name counts places from 1 with two digits, so index 0 becomes 01. The weekday
    // preset below also carries the year.
    QCOMPARE(CaptureFileName(ssq[0], 0), QStringLiteral("01_基本走势.png"));
    QCOMPARE(CaptureFileName(ssq[2], 2), QStringLiteral("03_2026_周二走势.png"));
    QCOMPARE(CaptureFileName(ssq[11], 11), QStringLiteral("12_质合走势.png"));
    // Weekday presets: the last 100 draws held on 周二, 周四, 周日.
    for (auto [index, day] : {std::pair{2, 1}, {3, 3}, {4, 6}}) {
      const QueryItem& q = ssq[size_t(index)].query;
      QCOMPARE(q.by, 3);
      QCOMPARE(q.limit, 100);
      // All seven days are compared, so a stray second day fails as well as a missing one.
      for (int d = 0; d < 7; ++d) QCOMPARE(q.week.week[size_t(d)], d == day);
    }
    QCOMPARE(ssq[6].caption, QStringLiteral("每周二 、四 、日开奖"));
    // The two captions differ only in a space, so this pair proves that a row caption replaces the
    // list's for its own row only.
    QCOMPARE(ssq[9].caption, QStringLiteral("每周二 、 四 、 日开奖"));
    const std::vector<CaptureChart> dlt = ChartOriginTcDlt(kNow);
    for (auto [index, day] : {std::pair{2, 0}, {3, 2}, {4, 5}}) {
      QVERIFY(dlt[size_t(index)].query.week.week[size_t(day)]);
    }

    const std::vector<CaptureChart> p5 = ChartOriginTcP5(kNow);
    QCOMPARE(p5[5].args.set.n, QStringLiteral("邻孤传"));
    QVERIFY(p5[5].rotate);
    QVERIFY(!p5[6].rotate);
    QVERIFY(!p5[6].extraRows);
    QCOMPARE(p5[5].args.set.l.size(), size_t(10));

    const std::vector<CaptureChart> kl8 = ChartOriginKl8(kNow);
    // The preset is named with 8*10, while the file name has 8x10, as an asterisk is not allowed
    // in file names on every platform.
    QCOMPARE(CaptureFileName(kl8[11], 11), QStringLiteral("12_行列图 8x10.png"));
    QCOMPARE(CaptureFileName(kl8[12], 12), QStringLiteral("13_行列图 20x4.png"));
    QCOMPARE(kl8[0].args.set.n, QStringLiteral("1区、2 区 基本走势"));
    std::vector<int> layouts;
    for (const CaptureChart& preset : kl8) {
      if (preset.kl8Layout) layouts.push_back(preset.kl8Layout);
    }
    // In list order, not sorted: the two spirals come last, 99 before 2.
    QCOMPARE(layouts, (std::vector<int>{1, 4, 5, 16, 20, 99, 2}));
    QCOMPARE(kl8[16].query.limit, 27);
    QVERIFY(kl8[16].args.set.l.empty());
    // Adds the flags as 0 or 1. The places named below count from 1, so place 3 is index 2.
    int wide = 0;
    for (const CaptureChart& preset : kl8) wide += preset.rotate;
    QCOMPARE(wide, 12);  // places 3, 4, 6, 8, 10 and 26 to 32

    const std::vector<CaptureChart> qxc = ChartOriginQxc(kNow);
    QCOMPARE(qxc[1].args.set.n, QStringLiteral("基本走势 - 最近30期"));
    QVERIFY(qxc[1].rotate);
    QCOMPARE(qxc[1].query.limit, 30);
  }

  // A run changes its own list only.
  void everyCallGivesAFreshList() {
    std::vector<CaptureChart> first = ChartOriginFcSsq(kNow);
    // Changes the limit of this copy from 100 to 90; the next call has to start from 100 again.
    FitCaptureHeight(first[0], 1080);
    QCOMPARE(first[0].query.limit, 90);
    QCOMPARE(ChartOriginFcSsq(kNow)[0].query.limit, 100);
  }

  void heights_data() {
    QTest::addColumn<double>("divisor");
    QTest::addColumn<double>("rows");
    QTest::addColumn<bool>("fit");
    QTest::addColumn<bool>("footer");
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("limit");
    // A height of -1 means that no exact value is compared; a fitted row is still held to the
    // range of 2100 to 2200.
    QTest::addColumn<double>("height");
    // The first 双色球 preset: 91 draws would be about 2210.6 high.
    QTest::newRow("fitted down at 1080") << 50.8 << 100.0 << true << true << 1080.0 << 90 << 2189.0;
    // A third of the width makes rows so low that the count has to grow: 262 draws give about
    // 2094.9, 263 about 2102.3.
    QTest::newRow("fitted up at 360") << 50.8 << 100.0 << true << true << 360.0 << 263 << -1.0;
    QTest::newRow("already in range") << 50.8 << 90.0 << true << true << 1080.0 << 90 << 2189.0;
    // Would be far above 2200, yet the limit has to stay at 100.
    QTest::newRow("not fitted") << 34.8 << 100.0 << false << true << 1080.0 << 100 << -1.0;
    // 快乐8 综合数据: counted from 96.1, no footer rows, the count truncated.
    QTest::newRow("fraction, no footer") << 45.0 << 96.1 << true << false << 1080.0 << 84 << -1.0;
  }
  void heights() {
    QFETCH(double, divisor);
    QFETCH(double, rows);
    QFETCH(bool, fit);
    QFETCH(bool, footer);
    QFETCH(double, width);
    QFETCH(int, limit);
    QFETCH(double, height);
    CaptureChart preset = Table(divisor, rows, fit, footer);
    const double h = CaptureHeight(preset, width);
    QCOMPARE(preset.query.limit, limit);
    // The start value must survive, or a second fit at another width would begin from the first
    // one's result.
    QCOMPARE(preset.rows, rows);
    if (height > 0) QVERIFY2(qAbs(h - height) < 0.05, qPrintable(QString::number(h)));
    if (fit) QVERIFY2(h >= 2100 && h <= 2200, qPrintable(QString::number(h)));
    // Without fitting the result must be the plain formula at the given rows, so exact equality is
    // fine.
    if (!fit) QCOMPARE(h, CaptureTableHeight(preset, width, rows));
  }

  void tableHeightCountsRowsAndDividers() {
    const CaptureChart ssq = Table(50.8, 100, true, true);
    QVERIFY(qAbs(CaptureTableHeight(ssq, 1080, 91) - 2210.6) < 0.05);
    // One draw fewer than 90 takes away a cell and its divider. It also takes away a fifth-row
    // divider, since m falls from 95 to 94 and q from 19 to 18, hence 0.3 twice.
    QVERIFY(qAbs(CaptureTableHeight(ssq, 1080, 89) - (2189.0 - 1080 / 50.8 - 0.3 - 0.3)) < 0.05);
    // No footer: m = n, so the fifth-row dividers count 20 for 100 rows.
    const CaptureChart plain = Table(45, 100, false, false);
    // The cell is 900 / 45 = 20, the two header rows make 102 rows, 6 is 20 dividers of 0.3, and
    // 92 is both banners.
    QVERIFY(qAbs(CaptureTableHeight(plain, 900, 100) - (20.0 * 102 + 0.3 * 102 + 6 + 92)) < 1e-9);
  }

  void kenoLayouts_data() {
    QTest::addColumn<int>("layout");
    QTest::addColumn<double>("cell");
    QTest::addColumn<int>("groups");
    QTest::newRow("8x10") << 1 << 35.15 << 3;
    QTest::newRow("spiral 01~80") << 2 << 39.135 << 3;
    // Shares its cell height with the unknown layout 7 below but not its tiles a row, 6 against 3.
    QTest::newRow("20x4") << 4 << 44.5 << 6;
    QTest::newRow("16x5") << 5 << 35.6 << 6;
    QTest::newRow("5x16") << 16 << 33.625 << 2;
    QTest::newRow("4x20") << 20 << 26.9 << 2;
    QTest::newRow("spiral 80~01") << 99 << 39.135 << 3;
    QTest::newRow("other") << 7 << 44.5 << 3;
  }
  void kenoLayouts() {
    QFETCH(int, layout);
    QFETCH(double, cell);
    QFETCH(int, groups);
    QVERIFY(qAbs(Kl8CellHeight(layout, 1080) - cell) < 1e-9);
    // Half the width must give half the height: the factor is a pure ratio without a fixed part.
    QVERIFY(qAbs(Kl8CellHeight(layout, 540) - cell / 2) < 1e-9);
    QCOMPARE(Kl8Groups(layout), groups);
  }

  void kenoLayoutHeightAndSquareArea() {
    // The divisor of 0 is deliberate: the height has to come from the layout branch, never from
    // the table formula.
    CaptureChart preset = Table(0, 76, false, false);
    preset.kl8Layout = 20;
    QVERIFY(qAbs(CaptureHeight(preset, 1080) - 2136.4) < 1e-6);
    // Sizing a layout leaves the draw count alone.
    QCOMPARE(preset.query.limit, 100);
    // No width yet: the area is square.
    QCOMPARE(CaptureHeight(preset, 0), 0.0);
  }

  // Every key of the 97 trend-table presets is a table key of its game on the real server.
  void keysAreTableKeysOfTheServer() {
    if (!kelto::app::testing::RealServer::Available(kelto::app::testing::ServerBinary())) {
      QSKIP("kelto_server is not built");
    }
    const std::string db = (server_.filesDir() + QStringLiteral("/db")).toStdString();
    QDir().mkpath(QString::fromStdString(db));
    // The histories are written before the server starts below, so they are in place for the first
    // query.
    for (kelto::lot::ID game :
         {kelto::lot::k3d, kelto::lot::kSsq, kelto::lot::kDlt, kelto::lot::kP3, kelto::lot::kP5,
          kelto::lot::kQlc, kelto::lot::kQxc, kelto::lot::k15x5, kelto::lot::kKl8}) {
      kelto::testing::BuildHis(db, game);
    }
    const QString base = server_.start(kelto::app::testing::ServerBinary());
    QVERIFY(!base.isEmpty());
    // Has to precede the first query, as the session reaches the server through device_.
    device_.setServer(base);
    int tables = 0;
    for (ID game : {ID::Id15x5, ID::IdQlc, ID::IdSsq, ID::Id3d, ID::IdDlt, ID::IdQxc, ID::IdP5,
                    ID::IdP3, ID::IdKl8}) {
      // Fetches the game's table keys once and checks all its presets against them. The wait is
      // limited to 15 seconds, so a silent server fails the test instead of hanging it.
      const auto reply = Await<std::vector<FuncItem>>(
          [&](auto done) { session_.queryFuncLine(game, 3, nullptr, done); }, 15000);
      QVERIFY2(reply.ok(), qPrintable(reply.error()));
      std::set<QString> keys;
      for (const FuncItem& item : reply.value()) keys.insert(item.k);
      for (const CaptureChart& preset : CapturePresets(game, kNow)) {
        // A layout has no keys to check and is left out of the total.
        if (preset.kl8Layout) continue;
        ++tables;
        for (const FuncItem& item : preset.args.set.l) {
          // The message names the game, the preset and the key, enough to find the row.
          QVERIFY2(keys.count(item.k),
                   qPrintable(DisplayName(game) + u' ' + preset.args.set.n + u' ' + item.k));
        }
      }
    }
    // Without this total an empty list would pass unnoticed, because the loops above would then
    // check nothing.
    QCOMPARE(tables, 97);
  }
};

// No test opens a window, so no GUI application is created. The moc include below is needed
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(CapturePresetsTest)
#include "capture_presets_test.moc"
