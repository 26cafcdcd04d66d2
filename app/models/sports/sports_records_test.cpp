/*
 * Checks how sport records decode, how pass tables and ticket text are built, and how odds groups
 * react to clicks. Qt Test runs a slot that has a _data partner once for each row the partner
 * adds, and QFETCH reads the columns by name, so names and types must agree between the two. A
 * failed QCOMPARE or QVERIFY returns from the slot at once, so later lines may rely on earlier
 * checks. The class has no fields: each slot builds its own records.
 */
#include <QTest>
#include <QTimeZone>
#include <cstdlib>
#include <ctime>

#include "lib/error.h"
#include "lib/json.h"
#include "models/odds_group.h"
#include "wire/dc_codes.h"
#include "wire/sport_records.h"

using namespace kelto::app;

namespace {

QStringList Names(const std::vector<Pass>& passes) {
  QStringList out;
  for (const Pass& p : passes) out << p.name;
  return out;
}

std::vector<int> Ints(const kelto::app::DcOdds::Ranks& r) { return r ? *r : std::vector<int>{}; }

}  // namespace

class SportsRecordsTest : public QObject {
  Q_OBJECT

 private slots:
  // A sale day starts at 10:01 China time and lasts through 10:00:59 of the next calendar day, so
  // the rows sit on both sides of that minute. The UTC row is the same instant as 10:01+08:00 and
  // must give the same Wednesday.
  void saleDay_data() {
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("label");
    QTest::newRow("09:59 is the day before") << "2023-05-03T09:59:00+08:00"
                                             << "周二 2023-05-02";
    QTest::newRow("10:00:59 is the day before") << "2023-05-03T10:00:59+08:00"
                                                << "周二 2023-05-02";
    QTest::newRow("10:01 is its own day") << "2023-05-03T10:01:00+08:00"
                                          << "周三 2023-05-03";
    QTest::newRow("read in China time") << "2023-05-03T02:01:00Z"
                                        << "周三 2023-05-03";
    QTest::newRow("Sunday") << "2023-05-07T20:00:00+08:00"
                            << "周日 2023-05-07";
  }
  void saleDay() {
    QFETCH(QString, time);
    QFETCH(QString, label);
    const QDateTime t = QDateTime::fromString(time, Qt::ISODate);
    QCOMPARE(getDcDayIssue(t), label);
    // The machine's zone changes nothing.
    const QByteArray old = qgetenv("TZ");
    // New York is 12 hours behind China on these dates, so the 10:01 row becomes 22:01 on 2 May in
    // local time and must still be labelled 3 May. tzset() makes the C library take up the new TZ.
    qputenv("TZ", "America/New_York");
    tzset();
    QCOMPARE(getDcDayIssue(QDateTime::fromString(time, Qt::ISODate).toLocalTime()), label);
    // qgetenv() gives an empty array for an unset variable, so an empty value is put back by
    // unsetting it.
    if (old.isEmpty())
      qunsetenv("TZ");
    else
      qputenv("TZ", old);
    tzset();
  }

  void matchDecoding() {
    const DcMatchInfo m = DcMatchInfo::fromMap(
        kelto::Json::parse(R"({"id":5,"color":"","lose":-1,"time":"2023-05-03T02:00:00Z"})"));
    QCOMPARE(m.color.alpha(), 0);
    QCOMPARE(m.time.offsetFromUtc(), 8 * 3600);
    QCOMPARE(m.time.time().hour(), 10);
    const kelto::Json back = m.toMap();
    QCOMPARE(QString::fromStdString(back["color"].get<std::string>()), QStringLiteral("#00000000"));
    QVERIFY(!back.contains("let"));
  }

  // index lists the positions from the lowest odds to the highest, and color gives each position
  // its rank, so the two are inverse permutations. For 2.5, 3.1, 2.1 the order is 2, 0, 1 and the
  // ranks are 1, 2, 0.
  void oddsRanks_data() {
    QTest::addColumn<QList<double>>("odds");
    QTest::addColumn<QList<int>>("index");
    QTest::addColumn<QList<int>>("color");
    QTest::newRow("three") << QList<double>{2.5, 3.1, 2.1} << QList<int>{2, 0, 1}
                           << QList<int>{1, 2, 0};
    QTest::newRow("ties keep list order")
        << QList<double>{1.9, 1.9, 3.0} << QList<int>{0, 1, 2} << QList<int>{0, 1, 2};
    QTest::newRow("tie after a lower")
        << QList<double>{4.0, 1.0, 4.0} << QList<int>{1, 0, 2} << QList<int>{1, 0, 2};
  }
  void oddsRanks() {
    QFETCH(QList<double>, odds);
    QFETCH(QList<int>, index);
    QFETCH(QList<int>, color);
    auto [i, c] = OddsRanks(std::vector<double>(odds.begin(), odds.end()));
    QCOMPARE(QList<int>(i.begin(), i.end()), index);
    QCOMPARE(QList<int>(c.begin(), c.end()), color);
  }

  void oddsOk() {
    const DcOdds only = DcOdds::fromMap(kelto::Json::parse(R"({"spf":[2.5,3,2.1],"x":1})"));
    // fromMap() leaves the ranks empty and ok() fills them in, even on this const object, so the
    // check for empty ranks has to come before the call to ok().
    QVERIFY(!only.spfColorId);
    QVERIFY(only.ok());
    QCOMPARE(Ints(only.spfColorId), (std::vector<int>{1, 2, 0}));
    QVERIFY(!only.cbfColorId && !only.sfOddsIndex);
    // A null play counts as absent: decoding does not throw, but with no odds at all ok() is
    // false.
    QVERIFY(!DcOdds::fromMap(kelto::Json::parse(R"({"spf":null,"cbf":null})")).ok());
    QVERIFY(!DcOdds::fromMap(kelto::Json::object()).ok());
    const kelto::Json text_odds = kelto::Json::parse(R"({"spf":[1,"x"]})");
    QVERIFY_THROWS_EXCEPTION(kelto::Error, DcOdds::fromMap(text_odds));
  }

  void countReply() {
    const DcCodeCount c =
        DcCodeCount::fromJson(R"({"result":[{"c":"SPF|1=3|1*1|3","n":6,"m":3,"b":90}]})");
    QCOMPARE(c.result->at(0).n, 6);
    QCOMPARE(c.result->at(0).b, 90.0);
    QVERIFY(!c.result->at(0).l);
    // The lowest bonus beside the highest; a line without odds has neither; an error line has
    // no bets.
    const DcCodeCount both = DcCodeCount::fromJson(
        R"({"result":[{"c":"x","n":2,"m":1,"b":50.5,"l":14.14},{"c":"y","n":2,"m":1},)"
        R"({"c":"z","m":1,"e":"奖金计算量过大，请减少场次、选项或过关方式"}]})");
    QCOMPARE(both.result->at(0).l, 14.14);
    QVERIFY(!both.result->at(1).b && !both.result->at(1).l);
    QCOMPARE(both.result->at(2).e, QStringLiteral("奖金计算量过大，请减少场次、选项或过关方式"));
    QVERIFY(!DcCodeCount::fromJson(R"({"result":null})").result);
    QVERIFY(!DcCodeCount::fromJson(R"({"error":{"code":1,"message":"m"}})").result);
    const char* number_line = R"({"result":[{"c":1,"n":1,"m":1,"b":1}]})";
    QVERIFY_THROWS_EXCEPTION(kelto::Error, DcCodeCount::fromJson(number_line));
  }

  // change() takes the number of picked matches, and a pass is offered only when its legs fit that
  // number. The CBF row picks 10 to show that the table itself stops at three legs; SF has no pass
  // below three and offers nothing for two.
  void passTables_data() {
    QTest::addColumn<int>("lotType");
    QTest::addColumn<int>("picked");
    QTest::addColumn<QStringList>("offered");
    QTest::newRow("nothing picked") << 1 << 0 << QStringList();
    QTest::newRow("SF needs three") << 0 << 2 << QStringList();
    QTest::newRow("SF with three") << 0 << 3 << QStringList{"3串1"};
    QTest::newRow("CBF up to three legs")
        << 5 << 10 << QStringList{"单关", "2串1", "2串3", "3串1", "3串4", "3串7"};
    QTest::newRow("SPF with two") << 1 << 2 << QStringList{"单关", "2串1", "2串3"};
  }
  void passTables() {
    QFETCH(int, lotType);
    QFETCH(int, picked);
    QFETCH(QStringList, offered);
    auto table = DcPassFor(lotType);
    table->change(picked);
    QCOMPARE(Names(table->passes()), offered);
  }

  void passTableSizes() {
    QCOMPARE(DcPassSpf().all().size(), size_t(30));
    QCOMPARE(DcPassJqs().all().size(), size_t(21));
    QCOMPARE(DcPassSf().all().size(), size_t(19));
    // A type without a table gives a null pointer, so callers must test the result.
    QVERIFY(!DcPassFor(6));
    DcPassSpf spf;
    spf.change(16);
    QCOMPARE(spf.passes().size(), size_t(30));
  }

  // Total goals cap a pass at 6 legs, and adding half/full lowers the cap to 4. The slot picks
  // eight matches so that the plays, not the number of picks, set the longest pass.
  void competitivePasses_data() {
    QTest::addColumn<bool>("allSingle");
    QTest::addColumn<bool>("jqs");
    QTest::addColumn<bool>("bqc");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("maxLegs");
    QTest::newRow("no single") << false << false << false << 39 << 8;
    QTest::newRow("all single") << true << false << false << 55 << 8;
    QTest::newRow("total goals") << false << true << false << 26 << 6;
    QTest::newRow("goals and half/full") << false << true << true << 9 << 4;
  }
  void competitivePasses() {
    QFETCH(bool, allSingle);
    QFETCH(bool, jqs);
    QFETCH(bool, bqc);
    QFETCH(int, rows);
    QFETCH(int, maxLegs);
    JcZqPassSpf table;
    table.allSingle = allSingle;
    table.hasJqs = jqs;
    table.hasBqc = bqc;
    table.change(8);
    QCOMPARE(int(table.passes().size()), rows);
    int legs = 0;
    for (const Pass& p : table.passes()) legs = std::max(legs, p.legs);
    QCOMPARE(legs, maxLegs);
    // The row count checked above is not zero in any data row, so front() has an element here. The
    // single pass comes first exactly when allSingle is set.
    QCOMPARE(table.passes().front().name == u"单关", allSingle);
    // Without singles no offered pass has a one-match leg.
    for (const Pass& p : table.passes()) {
      if (!allSingle) QVERIFY2(JcZqLegSizes(p.name).front() > 1, qPrintable(p.name));
    }
  }

  // Every row N串M bets M = Σ C(N, k) over its leg sizes, each at most N.
  void competitivePassSizes() {
    JcZqPassSpf table;
    table.allSingle = true;
    for (const Pass& p : table.all()) {
      const QStringList parts = p.name.split(u'串');
      const int bets = parts.size() == 2 ? parts[1].toInt() : 1;
      qint64 sum = 0;
      for (int k : JcZqLegSizes(p.name)) {
        QVERIFY(k >= 1 && k <= p.legs);
        qint64 c = 1;
        // Builds C(N, k) factor by factor. After each step c is itself a binomial, so the division
        // leaves no remainder: C(4, 2) goes 1, 4, 6.
        for (int i = 0; i < k; ++i) c = c * (p.legs - i) / (i + 1);
        sum += c;
      }
      // With leg sizes 2 and 3, three matches give 3 + 1 = 4, the bet count in the name 3串4.
      QCOMPARE(sum, qint64(bets));
    }
  }

  // The text orders passes by legs whatever the order of choice, and the sort is stable: 3串4
  // chosen before 3串1 stays before it.
  void passText_data() {
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<QString>("text");
    QTest::newRow("by legs") << QStringList{"3串4", "2串1", "单关"} << "1*1,2*1,3*4";
    QTest::newRow("equal legs keep choice order") << QStringList{"3串4", "3串1"} << "3*4,3*1";
    QTest::newRow("none") << QStringList{} << "";
  }
  void passText() {
    QFETCH(QStringList, chosen);
    QFETCH(QString, text);
    std::vector<Pass> passes;
    for (const QString& n : chosen) passes.push_back(Pass::of(n));
    QCOMPARE(PassText(passes), text);
    const std::vector<Pass> back = PassesFromText(text);
    QCOMPARE(PassText(back), text);
  }

  void passesFromText() {
    const std::vector<Pass> p = PassesFromText("1*1,x*2,10*1");
    QCOMPARE(Names(p), (QStringList{"单关", "10串1"}));
    QCOMPARE(p[1].legs, 10);
  }

  void ticketRoundTrip_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("one play") << "SPF|231214001=3/1,231214002=0|2*1|5";
    QTest::newRow("mixed") << "ZHH|231214001-SPF=3,231214001-RSP=1/0|1*1|1";
    QTest::newRow("single match") << "CBF|3=10/90,4=99|2*1|5";
  }
  void ticketRoundTrip() {
    QFETCH(QString, text);
    const std::optional<JcZqCode> code = JcZqCode::fromString(text);
    QVERIFY(code);
    QCOMPARE(code->string(), text);
  }

  void ticketParts() {
    const auto mixed = JcZqCode::fromString("ZHH|231214001-SPF=3,231214001-RSP=1/0|1*1|1");
    QCOMPARE(mixed->items[1].play, QStringLiteral("RSP"));
    QCOMPARE(mixed->IDs(), (QStringList{"231214001", "231214001"}));
    // Only 7=0 survives: id 0, the id x, the item without = and the one with two = are each
    // dropped. The multiple x falls back to 1, while a written 0 is kept.
    const auto dropped = JcZqCode::fromString("SPF|0=3,x=1,5,1=3=1,7=0|2*1|x");
    QCOMPARE(dropped->items.size(), size_t(1));
    QCOMPARE(dropped->items[0].id, 7);
    QCOMPARE(dropped->multiple, 1);
    QCOMPARE(JcZqCode::fromString("SPF|1=3|1*1|0")->multiple, 0);
    QVERIFY(!JcZqCode::fromString(""));
    QVERIFY(!JcZqCode::fromString("SPF|1=3"));
  }

  // An item's own play goes before the ticket's, and a code that the play does not know is shown
  // as it stands.
  void itemTitle_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("ticketPlay");
    QTest::addColumn<QString>("title");
    QTest::newRow("SPF") << "1=3/0"
                         << "SPF"
                         << "胜/负";
    QTest::newRow("own play wins") << "1-RSP=1"
                                   << "SPF"
                                   << "平[让]";
    QTest::newRow("CBF") << "1=51/99"
                         << "CBF"
                         << "5:1/平其它";
    // Goals read as goals, never as a result ("0" is no 负).
    QTest::newRow("JQS codes") << "1=0/7/8"
                               << "JQS"
                               << "0球/7+球/8";
    QTest::newRow("BQC") << "1=31/00"
                         << "BQC"
                         << "胜平/负负";
    QTest::newRow("unknown code") << "1=2"
                                  << "SPF"
                                  << "2";
    QTest::newRow("unknown score") << "1=x"
                                   << "CBF"
                                   << "x";
  }
  void itemTitle() {
    QFETCH(QString, item);
    QFETCH(QString, ticketPlay);
    QFETCH(QString, title);
    QCOMPARE(JcItem::fromString(item)->title(ticketPlay), title);
  }

  // The id is a yyMMdd date and a three-digit match number: 231214001 is 2023-12-14, a Thursday,
  // and 001. Month 13 or too few digits make no date, and the result falls back to a minus sign
  // and the id.
  void itemWeek_data() {
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QString>("week");
    QTest::newRow("Thursday") << qint64(231214001) << "周四001";
    QTest::newRow("Sunday") << qint64(231217012) << "周日012";
    QTest::newRow("not a date") << qint64(231314001) << "-231314001";
    QTest::newRow("short id") << qint64(26) << "-26";
  }
  void itemWeek() {
    QFETCH(qint64, id);
    QFETCH(QString, week);
    QCOMPARE((JcItem{{}, id, {}}).week(), week);
  }

  // The numbers in the last column are positions in the group's list. A code the group does not
  // have is ignored: 50 checks nothing in CBF, while 10 checks position 0.
  void groupRestore_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QList<int>>("on");
    QTest::newRow("none") << "SPF"
                          << "#" << QList<int>{};
    QTest::newRow("win/lose both") << "SF"
                                   << "3/0" << QList<int>{0, 1};
    QTest::newRow("half/full") << "BQC"
                               << "31/00" << QList<int>{1, 8};
    QTest::newRow("seven goals") << "JQS"
                                 << "7" << QList<int>{7};
    QTest::newRow("no 5:0 in single match") << "CBF"
                                            << "50/10" << QList<int>{0};
    QTest::newRow("5:1 and 1:5 in competitive") << "JCBF"
                                                << "51/15" << QList<int>{10, 28};
  }
  void groupRestore() {
    QFETCH(QString, kind);
    QFETCH(QString, value);
    QFETCH(QList<int>, on);
    const OddsGroup g(*OddsMemberOf(kind), value);
    QList<int> checked;
    for (size_t i = 0; i < g.checked().size(); ++i) {
      if (g.checked()[i]) checked << int(i);
    }
    QCOMPARE(checked, on);
  }

  void groupClicks() {
    OddsGroup spf(*OddsMemberOf("SPF"), {});
    spf.setOdds({2.5, 3.1, 2.1});
    QCOMPARE(spf.click(2, true).pick, QStringLiteral("0"));
    // The report follows the order of the group's list, not of the clicks: 0 was clicked before 3,
    // yet the pick is 3/0 and the odds are 2.5 and 2.1.
    const OddsGroup::Report both = spf.click(0, true);
    QCOMPARE(both.pick, QStringLiteral("3/0"));
    QCOMPARE(both.odds, (QList<double>{2.5, 2.1}));
    QCOMPARE(spf.oddsColor(1), QColor::fromRgba(0xFFF44336));
    QCOMPARE(spf.oddsColor(2), QColor::fromRgba(0xFF2196F3));
    QCOMPARE(spf.click(0, false).pick, QStringLiteral("0"));
    // undo() takes the arguments of the click it takes back: that click switched entry 0 off, so
    // it is on again.
    spf.undo(0, false);
    QCOMPARE(spf.checked(), (std::vector<bool>{true, false, true}));

    OddsGroup goals(*OddsMemberOf("JQS"), {});
    QCOMPARE(goals.click(7, true).pick, QStringLiteral("7"));

    OddsGroup scores(*OddsMemberOf("CBF"), {});
    scores.click(15, true);
    QCOMPARE(scores.click(0, true).pick, QStringLiteral("10/01"));
  }

  void groupOddsShownOnlyWhenComplete() {
    OddsGroup spf(*OddsMemberOf("SPF"), {});
    spf.setOdds({2.5, 3.1});
    QVERIFY(!spf.showOdds());
    QVERIFY(spf.click(0, true).odds.isEmpty());
    OddsGroup jcbf(*OddsMemberOf("JCBF"), {});
    // 25 odds fill CBF but not JCBF, which has more entries: groupRestore checks its position 28.
    jcbf.setOdds(std::vector<double>(25, 1.0));
    QVERIFY(!jcbf.showOdds());
    // Distinct, rising odds put entry 0 at the low end of the colours and entry 24 at the high
    // end.
    std::vector<double> scores(25);
    for (size_t i = 0; i < scores.size(); ++i) scores[i] = 1.0 + double(i);
    OddsGroup cbf(*OddsMemberOf("CBF"), {});
    cbf.setOdds(scores);
    QCOMPARE(cbf.oddsColor(0), QColor::fromRgba(0xFF90CAF9));
    QCOMPARE(cbf.oddsColor(24), QColor::fromRgba(0xFF3E2723));
  }
};

// The guiless main runs a QCoreApplication, so no display is needed. The .moc include belongs here
// because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(SportsRecordsTest)
#include "sports_records_test.moc"
