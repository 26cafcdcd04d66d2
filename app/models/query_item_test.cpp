// The history query record: the query text and summary of every mode byte for byte, the
// written map against a golden text and back, the defaults of origin and fromMap, the clamped
// number fields, the date range ended by the newest draw; the draw details records and their
// display rows.
#include "models/query_item.h"

#include <QTest>

#include "lib/error.h"
#include "models/home/code_details_model.h"
#include "models/query_model.h"
#include "wire/draw_records.h"

using namespace kelto::app;
using kelto::Json;

// Lets a test column hold a QueryItem inside a QVariant. The macro specialises a Qt template, so
// it has to stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(QueryItem)

namespace {

// Wednesday 2026-08-19 21:30 local time.
const QDateTime kNow(QDate(2026, 8, 19), QTime(21, 30));

// The start query at the fixed clock kNow with another mode, so the year is 2026 and the dates run
// from 2026-06-20 to 2026-08-19 on whatever day the test runs.
QueryItem Mode(int by) {
  QueryItem q = QueryItem::origin(kNow);
  q.by = by;
  return q;
}

// Flattens the display rows to "name count prize" joined by bars, so one string compare covers the
// texts, the number of rows and their order.
QString Rows(const QVariantList& rows) {
  QStringList out;
  for (const QVariant& row : rows) {
    const QVariantMap m = row.toMap();
    out.append(m["name"].toString() + u' ' + m["count"].toString() + u' ' +
               m["prize"].toString());
  }
  return out.join(u'|');
}

}  // namespace

// Qt Test runs a slot named with _data first and then calls the slot of the same name once per
// row; a new table therefore needs a matching pair of slots.
class QueryItemTest : public QObject {
  Q_OBJECT

 private slots:
  void queryText_data() {
    QTest::addColumn<QueryItem>("query");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("summary");
    QTest::newRow("origin") << QueryItem::origin(kNow) << "by=0&limit=30&offset=0"
                            << "最近 30 期";
    // An empty map is readable, and its limit becomes 100 where the start query has 30.
    QTest::newRow("empty map") << QueryItem::fromMap(Json::object(), kNow)
                               << "by=0&limit=100&offset=0" << "最近 100 期";
    // The range modes 1 and 2 write their two bounds and the offset but no limit.
    QTest::newRow("issue range") << Mode(1)
                                 << "by=1&issue_min=2020001&issue_max=2020100&offset=0"
                                 << "2020001~2020100";
    QTest::newRow("dates") << Mode(2) << "by=2&date_min=2026-06-20&date_max=2026-08-19&offset=0"
                           << "2026-06-20~2026-08-19";
    // The blanks keep each day in its place: Monday and Sunday give "1", five blanks and "7",
    // which makes six commas. In this mode the offset comes before the limit, the reverse of mode
    // 0.
    QueryItem week = Mode(3);
    week.week.week[0] = week.week.week[6] = true;
    QTest::newRow("Monday and Sunday") << week << "by=3&week=1,,,,,,7&offset=0&limit=30"
                                       << "1,,,,,,7 30 期";
    QueryItem wed = Mode(3);
    wed.week.week[0] = wed.week.week[2] = true;
    QTest::newRow("Monday and Wednesday") << wed << "by=3&week=1,,3,,,,&offset=0&limit=30"
                                          << "1,,3,,,, 30 期";
    // With no day chosen the six commas remain; the week value does not shrink to an empty text.
    QTest::newRow("no weekday") << Mode(3) << "by=3&week=,,,,,,&offset=0&limit=30"
                                << ",,,,,, 30 期";
    // Modes 4 and 5 carry their single value, with neither limit nor offset.
    QTest::newRow("year only") << Mode(4) << "by=4&year=2026" << "2026 年";
    QTest::newRow("same issue only") << Mode(5) << "by=5&issue_same=1" << "1";
    QueryItem wei = Mode(6);
    // Not in ascending order on purpose: the text must keep 5 before 0, so sorting the digits
    // would fail here.
    wei.issue_wei = {5, 0};
    QTest::newRow("last digits in the chosen order") << wei << "by=6&issue_wei=5,0&limit=30"
                                                     << "5,0 30 期";
    // Modes just outside 0 to 6 on both sides give empty texts and do not fall back to another
    // mode.
    QTest::newRow("mode past the table") << Mode(7) << "" << "";
    QTest::newRow("negative mode") << Mode(-1) << "" << "";
  }

  void queryText() {
    QFETCH(QueryItem, query);
    QFETCH(QString, text);
    QFETCH(QString, summary);
    QCOMPARE(query.queryString(), text);
    QCOMPARE(query.toString(), summary);
  }

  // Apart from the year, the fields are moved away from the start query, so a key that is dropped,
  // swapped or written in another order shows in the text compare.
  void mapIsGoldenAndReadsBack() {
    QueryItem q = Mode(6);
    q.limit = 60;
    q.offset = 2;
    q.issue = {2019050, 2021020};
    q.week.week[1] = true;
    q.issue_same = 12;
    q.issue_wei = {5, 0};
    // The 250 milliseconds and the plain midnight check that the written time has three decimals
    // in both cases, ".250" and ".000".
    q.date = {QDateTime(QDate(2016, 2, 29), QTime(8, 5, 1, 250)),
              QDateTime(QDate(2016, 12, 31), QTime(0, 0))};
    const QString golden = QStringLiteral(
        R"({"limit":60,"issue":{"n":2019050,"x":2021020},"year":2026,"by":6,)"
        R"("week":{"w":[false,true,false,false,false,false,false]},"offset":2,"issue_same":12,)"
        R"("issue_wei":[5,0],"date":{"n":"2016-02-29T08:05:01.250","x":"2016-12-31T00:00:00.000"}})");
    QCOMPARE(QString::fromStdString(q.toJson()), golden);
    // The golden text has all nine keys, so kNow supplies nothing here; it is passed to keep the
    // clock out of the test.
    const QueryItem back = QueryItem::fromMap(Json::parse(golden.toStdString()), kNow);
    QCOMPARE(QString::fromStdString(back.toJson()), golden);
    QCOMPARE(back.queryString(), q.queryString());
    QCOMPARE(back.date.n, q.date.n);
  }

  void defaultsOfOriginAndFromMap() {
    const QueryItem o = QueryItem::origin(kNow);
    // The two sources differ on purpose: origin goes back 60 days from `now`, fromMap of an empty
    // map 30 days.
    QCOMPARE(o.date.n, kNow.addDays(-60));
    QCOMPARE(o.date.x, kNow);
    QCOMPARE(o.year, 2026);
    QCOMPARE(o.issue_wei, std::vector<int>{0});
    QVERIFY(!o.week.checked());
    const QueryItem m = QueryItem::fromMap(Json::object(), kNow);
    QCOMPARE(m.date.n, kNow.addDays(-30));
    QCOMPARE(m.limit, 100);
    QCOMPARE(m.issue.n, 2020001);
    QCOMPARE(m.issue.x, 2020100);
  }

  // A date range ends by the newest stored draw: one ending later moves back, its length kept;
  // one not set becomes the start query's; one ending earlier stays.
  void datesEndByTheNewestDraw() {
    const QDateTime last(QDate(2026, 8, 20), QTime(21, 15));
    QueryItemModel model;
    model.endDatesBy(last);
    QCOMPARE(model.dateMin(), last.addDays(-60));
    QCOMPARE(model.dateMax(), last);
    // A range of 10 days that ends on 2026-10-08, after the newest draw. Both ends move back, so
    // it becomes 2026-08-10 21:15 to 2026-08-20 21:15.
    model.setDateMin(kNow.addDays(40));
    model.setDateMax(kNow.addDays(50));
    model.endDatesBy(last);
    QCOMPARE(model.dateMin(), last.addDays(-10));
    QCOMPARE(model.dateMax(), last);
    // This range ends on 2026-08-19 at 21:30, before `last`, so both ends must stay as set.
    model.setDateMin(kNow.addDays(-5));
    model.setDateMax(kNow);
    model.endDatesBy(last);
    QCOMPARE(model.dateMin(), kNow.addDays(-5));
    QCOMPARE(model.dateMax(), kNow);
    // An invalid `last` must not count as an early date, or the range would be moved to it.
    model.endDatesBy(QDateTime());
    QCOMPARE(model.dateMax(), kNow);
  }

  // The texts are well-formed JSON, so the failure has to come from the kind checks of fromMap and
  // has to be a kelto::Error. A number in quotes is not converted, nor is 1 taken for true.
  void unreadableMapsFail_data() {
    QTest::addColumn<QByteArray>("map");
    QTest::newRow("date without x") << QByteArray(R"({"date":{"n":"2020-01-01T00:00:00.000"}})");
    QTest::newRow("text limit") << QByteArray(R"({"limit":"30"})");
    QTest::newRow("weekday not a boolean") << QByteArray(R"({"week":{"w":[1]}})");
    QTest::newRow("digits not a list") << QByteArray(R"({"issue_wei":5})");
    QTest::newRow("not an object") << QByteArray(R"([1])");
  }

  void unreadableMapsFail() {
    QFETCH(QByteArray, map);
    QVERIFY_THROWS_EXCEPTION(kelto::Error, QueryItem::fromMap(Json::parse(map.toStdString())));
  }

  void clampedNumbers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    // The value -1 can stand for "no number" because both lower bounds in the table are positive,
    // so a clamped result cannot be -1.
    QTest::addColumn<int>("expected");  // -1: ignored
    QTest::newRow("limit below") << "3" << 9 << 9999 << 9;
    QTest::newRow("limit above") << "12000" << 9 << 9999 << 9999;
    QTest::newRow("limit inside") << "45" << 9 << 9999 << 45;
    QTest::newRow("letter") << "a" << 9 << 9999 << -1;
    QTest::newRow("empty") << "" << 9 << 9999 << -1;
    QTest::newRow("same issue above") << "400" << 1 << 365 << 365;
    QTest::newRow("same issue zero") << "0" << 1 << 365 << 1;
    // Truncated, not rounded: 12.9 gives 12.
    QTest::newRow("fraction truncated") << "12.9" << 1 << 365 << 12;
  }

  void clampedNumbers() {
    QFETCH(QString, text);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, expected);
    QCOMPARE(ClampedNumber(text, min, max).value_or(-1), expected);
  }

  void details_data() {
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<QString>("money");   // sales|pool
    QTest::addColumn<QString>("levels");  // the table rows
    // The object is left open here; the rows append their own members and the closing brace.
    const QByteArray head = R"({"c":"01 04 16 22 26 31+04","d":"2026-08-20T21:15:00+08:00","i":2026096)";
    // The outer "b" is the pool and the "b" inside a level is the prize. With both lists present,
    // the rows come from "l" and "k" is ignored.
    QTest::newRow("l wins over k")
        << head + R"(,"s":1234567,"b":1,"l":[{"c":7,"b":5000000,"n":"一等奖"}],"k":[{"c":1,"b":1,"n":"k"}]})"
        << "1,234,567|1" << "一等奖 7 5,000,000";
    // A null "l" counts as missing, so "k" is read. The prize 5.6 is shown rounded as 6, and the
    // absent sales and pool give empty texts, leaving the bare bar.
    QTest::newRow("null l reads k")
        << head + R"(,"l":null,"k":[{"c":1234,"b":5.6,"n":"六等奖"}]})" << "|"
        << "六等奖 1,234 6";
    // Sales of 0 show as an empty text, the same as sales that are missing.
    QTest::newRow("neither") << head + R"(,"s":0,"sr":3})" << "|" << "";
  }

  void details() {
    QFETCH(QByteArray, result);
    QFETCH(QString, money);
    QFETCH(QString, levels);
    CodeDetailsModel model;
    model.setDetails(CodeDetails::fromMap(Json::parse(result.toStdString())));
    QCOMPARE(model.salesText() + u'|' + model.poolText(), money);
    QCOMPARE(Rows(model.levels()), levels);
  }

  // The last row shows that one bad level makes the whole record fail; the level is not skipped.
  void detailsNeedCodeDateAndIssue_data() {
    QTest::addColumn<QByteArray>("result");
    QTest::newRow("no i") << QByteArray(R"({"c":"1","d":"2023-01-02"})");
    QTest::newRow("no c") << QByteArray(R"({"i":1,"d":"2023-01-02"})");
    QTest::newRow("no d") << QByteArray(R"({"c":"1","i":1})");
    QTest::newRow("text issue") << QByteArray(R"({"c":"1","i":"1","d":"2023-01-02"})");
    QTest::newRow("level without name")
        << QByteArray(R"({"c":"1","i":1,"d":"2023-01-02","l":[{"c":1,"b":2}]})");
  }

  void detailsNeedCodeDateAndIssue() {
    QFETCH(QByteArray, result);
    QVERIFY_THROWS_EXCEPTION(kelto::Error, CodeDetails::fromMap(Json::parse(result.toStdString())));
  }

  // The number after "x" selects the table and the number after "z" becomes the label, so "x10z8"
  // appears as 中8 under 10. Asking for 1 must not match the "x10" names, rows keep their stored
  // order, and a pick with no levels gives an empty list.
  void kenoLevelsByPick() {
    CodeDetailsModel model;
    model.setDetails(CodeDetails::fromMap(Json::parse(
        R"({"c":"01 02","d":"2026-08-20T21:30:00+08:00","i":2026220,"l":[)"
        R"({"c":2,"b":5000000,"n":"x10z10"},{"c":30,"b":8000,"n":"x10z8"},)"
        R"({"c":9,"b":4.6,"n":"x1z1"},{"c":5,"b":10,"n":"x2z2"},{"c":1,"b":2,"n":"x10z0"}]})")));
    QCOMPARE(Rows(model.levelsOf(10)), QStringLiteral("中10 2 5,000,000|中8 30 8,000|中0 1 2"));
    QCOMPARE(Rows(model.levelsOf(1)), QStringLiteral("中1 9 5"));
    QCOMPARE(Rows(model.levelsOf(3)), QString());
  }
};

// Runs the slots under a QCoreApplication, so no display is needed. The .moc include below is
// required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(QueryItemTest)
#include "query_item_test.moc"
