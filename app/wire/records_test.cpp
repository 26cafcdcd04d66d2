// Reply envelopes and the shared records: decoding tables and the written forms.
#include <QTest>

#include "lib/error.h"
#include "wire/chart_records.h"
#include "wire/doc_records.h"
#include "wire/draw_records.h"
#include "wire/filter_records.h"
#include "wire/sport_records.h"
#include "wire/tool_records.h"
#include "wire/wire.h"
#include "wire/rpc.h"

using namespace kelto::app;
using kelto::Json;

namespace {

// Renders an envelope for comparison: "error <code> <message>", "result <json>" or "none";
// a decoding failure renders as "fail".
QString Render(const QByteArray& text) {
  // The error is tested before the result, so "none" is left for an envelope that has neither.
  try {
    // The JSON text and the envelope are both decoded here, so broken text and a wrong shape end
    // in the same "fail".
    const RpcResult r = RpcResult::fromJson(text.toStdString());
    if (r.error) return QStringLiteral("error %1 %2").arg(r.error->code).arg(r.error->message);
    if (r.result) return QStringLiteral("result ") + QString::fromStdString(r.result->dump());
    return QStringLiteral("none");
  } catch (const kelto::Error&) {
    // Only kelto::Error counts as a decoding failure; another exception type, such as one from the
    // JSON library itself, would escape and fail the test.
    return QStringLiteral("fail");
  }
}

}  // namespace

// Qt Test calls the private slots by name: where a slot has a partner ending in _data, the partner
// first fills a table, and the slot then runs once for each row, fetching the columns with QFETCH.
// The other slots run once. The inputs are mostly inline JSON texts, so a change to a reader's
// defaults, required members or order shows up here.
class RecordsTest : public QObject {
  Q_OBJECT

 private slots:
  void envelope_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("expected");
    // Code 0 is a real code and must come through as an error, not be taken for "no error".
    QTest::newRow("operation error")
        << QByteArray(R"({"error":{"code":0,"message":"暂不支持的彩种"}})")
        << QStringLiteral("error 0 暂不支持的彩种");
    QTest::newRow("unreadable body") << QByteArray(R"({"error":{"code":-32700,"message":"x"}})")
                                     << QStringLiteral("error -32700 x");
    QTest::newRow("null error, result")
        << QByteArray(R"({"error":null,"result":5})") << QStringLiteral("result 5");
    // The reader returns as soon as it has a non-null error, so the 5 is dropped.
    QTest::newRow("error wins over result")
        << QByteArray(R"({"error":{"code":1,"message":"m"},"result":5})")
        << QStringLiteral("error 1 m");
    QTest::newRow("null result") << QByteArray(R"({"result":null})") << QStringLiteral("none");
    QTest::newRow("empty object") << QByteArray("{}") << QStringLiteral("none");
    // The members stay in the order b, a and 2.0 keeps its fraction: the result is held as JSON
    // without sorting keys or turning the real into an integer.
    QTest::newRow("object result") << QByteArray(R"({"result":{"b":1,"a":2.0}})")
                                   << QStringLiteral(R"(result {"b":1,"a":2.0})");
    // Neither member of an error has a fallback: a missing code fails instead of reading as the
    // field's initial 0.
    QTest::newRow("error without code")
        << QByteArray(R"({"error":{"message":"m"}})") << QStringLiteral("fail");
    // A code must be an integer; 1.5 is refused, not cut to 1.
    QTest::newRow("real code") << QByteArray(R"({"error":{"code":1.5,"message":"m"}})")
                               << QStringLiteral("fail");
    QTest::newRow("error not an object")
        << QByteArray(R"({"error":"x"})") << QStringLiteral("fail");
    // A bare null is valid JSON but not an object, so it fails, unlike the null members above,
    // which count as absent.
    QTest::newRow("body null") << QByteArray("null") << QStringLiteral("fail");
    QTest::newRow("empty body") << QByteArray("") << QStringLiteral("fail");
    QTest::newRow("array body") << QByteArray("[1]") << QStringLiteral("fail");
  }
  void envelope() {
    QFETCH(QByteArray, text);
    QFETCH(QString, expected);
    QCOMPARE(Render(text), expected);
  }

  void rpcErrorWritesCodeThenMessage() {
    const RpcError error{0, QStringLiteral("暂不支持的彩种")};
    // Comparing the dumped text also checks the member order and that the Chinese characters are
    // written as they are, not as escapes.
    QCOMPARE(QString::fromStdString(error.toMap().dump()),
             QStringLiteral(R"({"code":0,"message":"暂不支持的彩种"})"));
  }

  // A text without an offset comes back without one, and a written offset is kept instead of being
  // turned into local time or UTC.
  void dateTimes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");  // ISO text with ms, "" when it does not parse
    QTest::newRow("offset kept") << "2023-03-16T21:30:00+08:00"
                                 << "2023-03-16T21:30:00.000+08:00";
    QTest::newRow("blank separator") << "2023-03-16 21:30:00"
                                     << "2023-03-16T21:30:00.000";
    QTest::newRow("utc") << "2023-03-16T13:30:00Z"
                         << "2023-03-16T13:30:00.000Z";
    // The fraction .25 is filled up to 250 ms, and an offset without a colon reads like +08:00.
    QTest::newRow("fraction") << "2023-03-16T21:30:00.25+0800"
                              << "2023-03-16T21:30:00.250+08:00";
    QTest::newRow("date only") << "2023-03-16"
                               << "2023-03-16T00:00:00.000";
    QTest::newRow("no seconds") << "2023-03-16T21:30"
                                << "2023-03-16T21:30:00.000";
    QTest::newRow("bad month") << "2023-13-16T21:30:00"
                               << "";
    QTest::newRow("not a date") << "yesterday"
                                << "";
  }
  void dateTimes() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const std::optional<QDateTime> t = wire::ParseDateTime(text);
    // A text that does not parse gives no value; the null QString used for it compares equal to
    // the empty text in the row.
    QCOMPARE(t ? wire::DateTimeText(*t) : QString(), expected);
  }

  // The date of a draw is read as the server wrote it: China time stays China time.
  void hisCodeKeepsTheWrittenDay() {
    // 00:30 at +08:00 is 16:30 on 15 March in UTC, so a conversion to UTC would move the draw to
    // the day before and change both date and weekday.
    const HisCode draw = HisCode::fromMap(
        Json::parse(R"({"i":2023029,"d":"2023-03-16T00:30:00+08:00","c":"01 02"})"));
    QCOMPARE(draw.date.date(), QDate(2023, 3, 16));
    const LastCode last{ID::IdSsq, draw};
    QCOMPARE(last.toInfo().date_text, QStringLiteral("03-16(周四)"));
    // The text pins the offset, which the next check cannot do: QDateTime compares instants, so
    // the same moment at another offset would be equal too.
    QCOMPARE(QString::fromStdString(draw.toJson()),
             QStringLiteral(R"({"i":2023029,"d":"2023-03-16T00:30:00.000+08:00","c":"01 02"})"));
    QCOMPARE(HisCode::fromJson(draw.toJson()).date, draw.date);
  }

  void hisCodeDefaults() {
    // A null date is accepted and falls back to a default shown as 1 January, a Friday; the absent
    // code reads as an empty text.
    const HisCode draw = HisCode::fromMap(Json::parse(R"({"i":7,"d":null})"));
    QCOMPARE(draw.code, QString());
    const LastCode last{ID::IdDlt, draw};
    const LotInfo info = last.toInfo();
    QCOMPARE(info.date_text, QStringLiteral("01-01(周五)"));
    QCOMPARE(info.issue, 7);
    QCOMPARE(info.game, ID::IdDlt);
  }

  void recordFailures_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<QByteArray>("text");
    // 0 HisCode, 1 LastCode, 2 Issue
    QTest::newRow("draw without issue") << 0 << QByteArray(R"({"c":"1"})");
    // A null date has a default, but a text in another date format is an error.
    QTest::newRow("draw with a bad date") << 0 << QByteArray(R"({"i":1,"d":"16/03/2023"})");
    QTest::newRow("draw code not a text") << 0 << QByteArray(R"({"i":1,"c":5})");
    // Game 28 is accepted in lastCodeReadsGameAndDraw; 29 and -1 must throw instead of becoming an
    // ID that names no game.
    QTest::newRow("last code game 29") << 1 << QByteArray(R"({"i":29,"v":{"i":1}})");
    QTest::newRow("last code game -1") << 1 << QByteArray(R"({"i":-1,"v":{"i":1}})");
    QTest::newRow("last code without draw") << 1 << QByteArray(R"({"i":2})");
    // Unlike a draw, an issue has no default for its date.
    QTest::newRow("issue without date") << 2 << QByteArray(R"({"i":1})");
    QTest::newRow("issue bad date") << 2 << QByteArray(R"({"i":1,"d":"soon"})");
  }
  void recordFailures() {
    QFETCH(int, which);
    QFETCH(QByteArray, text);
    // Parsing happens outside the macros below, so the exception they expect can come only from
    // the fromMap call, not from a malformed test text.
    const Json map = Json::parse(text.toStdString());
    switch (which) {
      case 0:
        QVERIFY_THROWS_EXCEPTION(kelto::Error, HisCode::fromMap(map));
        break;
      case 1:
        QVERIFY_THROWS_EXCEPTION(kelto::Error, LastCode::fromMap(map));
        break;
      default:
        QVERIFY_THROWS_EXCEPTION(kelto::Error, Issue::fromMap(map));
    }
  }

  void lastCodeReadsGameAndDraw() {
    const LastCode last = LastCode::fromMap(
        Json::parse(R"({"i":28,"v":{"i":2023001,"d":"2023-03-19T20:00:00+08:00","c":"2:1"}})"));
    QCOMPARE(last.game, ID::IdDcCbf);
    const LotInfo info = last.toInfo();
    QCOMPARE(info.date_text, QStringLiteral("03-19(周日)"));
    QCOMPARE(info.code, QStringLiteral("2:1"));
  }

  void issueRoundTrip() {
    const Issue issue =
        Issue::fromMap(Json::parse(R"({"i":2023030,"d":"2023-03-16T20:00:00+08:00"})"));
    // 20:00 at +08:00 is 12:00 UTC. The close time is held as local time, so comparing in UTC
    // keeps the test independent of the machine's time zone.
    QCOMPARE(issue.close_time.toUTC(), QDateTime(QDate(2023, 3, 16), QTime(12, 0), Qt::UTC));
    QCOMPARE(issue.close_time.timeSpec(), Qt::LocalTime);
    const Issue back = Issue::fromJson(issue.toJson());
    QCOMPARE(back.issue, 2023030);
    QCOMPARE(back.close_time.toUTC(), issue.close_time.toUTC());
    QCOMPARE(Issue::zero().issue, 0);
  }

  void parseWritesValueThenGame() {
    // The angle brackets are written as escapes, which the expected raw string holds character by
    // character. The game is written as its number, 3 for IdDlt.
    const Parse parse{QStringLiteral("01 02<x>"), ID::IdDlt};
    QCOMPARE(QString::fromStdString(parse.toJson()),
             QStringLiteral(R"({"v":"01 02\u003cx\u003e","i":3})"));
  }

  void drawTimesKeepServerOrder() {
    // 9 comes before 2 in the text, so sorting the keys, as text or as numbers, would fail here.
    const DrawTimes times = DrawTimesFromMap(
        Json::parse(R"({"9":"2023-03-16T21:15:00+08:00","2":"2023-03-16T21:15:00+08:00"})"));
    QCOMPARE(times.size(), size_t(2));
    QCOMPARE(times[0].first, QStringLiteral("9"));
    QCOMPARE(times[1].first, QStringLiteral("2"));
    QCOMPARE(times[0].second.timeSpec(), Qt::LocalTime);
  }

  void rangeFromText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("x");
    QTest::newRow("tilde") << "3~7" << 3 << 7;
    QTest::newRow("dash") << "3-7" << 3 << 7;
    // A part that is not a number reads as 0 and the other part is kept; when there are not
    // exactly two parts, both ends fall back to 0.
    QTest::newRow("part not a number") << "a~7" << 0 << 7;
    QTest::newRow("one part") << "5" << 0 << 0;
    QTest::newRow("three parts") << "1-2-3" << 0 << 0;
    QTest::newRow("empty") << "" << 0 << 0;
  }
  void rangeFromText() {
    QFETCH(QString, text);
    QFETCH(int, n);
    QFETCH(int, x);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(RangeInt::fromText(text), (RangeInt{n, x}));
  }

  void shrinkListKeepsOrder() {
    // Both separators may occur in one list, and a key with an empty list stays as an entry.
    const ShrinkList list = ShrinkListFromMap(Json::parse(R"({"z":["1~2","5-6"],"a":[]})"));
    QCOMPARE(list.size(), size_t(2));
    QCOMPARE(list[0].first, QStringLiteral("z"));
    QCOMPARE(list[0].second, (std::vector<RangeInt>{{1, 2}, {5, 6}}));
    QVERIFY(list[1].second.empty());
    QVERIFY_THROWS_EXCEPTION(kelto::Error, ShrinkListFromMap(Json::parse(R"({"z":[1]})")));
  }

  void chartRecords() {
    // The second item has no "h" and still reads, with an empty h.n; an item without "w" is
    // refused below.
    const FtSet set = FtSet::fromMap(Json::parse(
        R"({"n":"基本","l":[{"k":"hz","h":{"n":"和值","t":"t","m":"m"},"w":1},{"k":"kd","w":2}],"t":3})"));
    QCOMPARE(set.l.size(), size_t(2));
    QCOMPARE(set.l[0].h.n, QStringLiteral("和值"));
    QCOMPARE(set.l[1].h.n, QString());
    QVERIFY_THROWS_EXCEPTION(kelto::Error, FuncItem::fromMap(Json::parse(R"({"k":"hz"})")));
    // The comma-separated keys become items in their written order, and t is set to 3. An empty
    // text still makes one item.
    const FtSet text = FtSet::fromText(QStringLiteral("t"), QStringLiteral("b,a"));
    QCOMPARE(text.t, 3);
    QCOMPARE(text.l.size(), size_t(2));
    QCOMPARE(text.l[0].k, QStringLiteral("b"));
    QCOMPARE(FtSet::fromText(QStringLiteral("t"), QString()).l.size(), size_t(1));
    // "c" is required even when "h" is empty; with both empty the table reads and has no bar
    // values.
    QVERIFY_THROWS_EXCEPTION(kelto::Error, FtTable::fromMap(Json::parse(R"({"h":[]})"), {}));
    QVERIFY(FtTable::fromMap(Json::parse(R"({"h":[],"c":[]})"), {}).bars.values.empty());
  }

  void toolRecords() {
    const CodeOmitResult omit = CodeOmitResult::fromMap(Json::parse(R"({"b":[1,2],"a":[3]})"), {});
    QCOMPARE(omit.values.size(), size_t(2));
    QCOMPARE(omit.values[0].first, QStringLiteral("b"));
    QCOMPARE(omit.values[0].second, (std::vector<qint64>{1, 2}));
    // A missing map is accepted and gives no values.
    QVERIFY(CodeOmitResult::fromMap(std::nullopt, QStringLiteral("m")).values.empty());
    QVERIFY(CodeSplitSetResult::fromJson(Json::parse(R"({"e":""})")).f.empty());
    QVERIFY_THROWS_EXCEPTION(kelto::Error,
                             CodeSplitSetResult::fromJson(Json::parse(R"({"f":[]})")));
    QVERIFY_THROWS_EXCEPTION(kelto::Error, OperationResult::fromMap(Json::parse(R"({"f":"a"})")));
    // The exact text fixes the member order f, v, i, c as well as the values.
    const VerticalQuery query{1, "v", 2, true};
    QCOMPARE(QString::fromStdString(query.toJson()),
             QStringLiteral(R"({"f":1,"v":"v","i":2,"c":true})"));
    QCOMPARE(QString::fromStdString(kl8::Query{{1, 80}, 22, true}.toJson()),
             QStringLiteral(R"({"v":[1,80],"i":22,"d":true})"));
  }

  void sportRecords() {
    // Of the members of a match only the time is required: the id falls back to 0, the league to
    // an empty text and the color to #336699, while the optional members stay empty.
    const DcMatchInfo m =
        DcMatchInfo::fromMap(Json::parse(R"({"time":"2023-03-16T19:00:00+08:00"})"));
    QCOMPARE(m.id, 0);
    QCOMPARE(m.color, QColor(0x33, 0x66, 0x99));
    QCOMPARE(m.league, QString());
    QVERIFY(!m.home && !m.lose);
    QVERIFY_THROWS_EXCEPTION(kelto::Error, DcMatchInfo::fromMap(Json::parse(R"({"id":1})")));
    // fromMap does not read odds_win, so 0.00 is the record's own initial value.
    const MatchInfo z = MatchInfo::fromMap(Json::parse(R"({"a_cn":"A","h_cn":"H","full":"2:1"})"));
    QCOMPARE(z.odds_win, QStringLiteral("0.00"));
    QCOMPARE(z.time, QString());
    QVERIFY_THROWS_EXCEPTION(kelto::Error, MatchInfo::fromMap(Json::parse(R"({"a_cn":"A"})")));
    QVERIFY(!DcCodeCount::fromJson(R"({"error":null})").result);
    QVERIFY_THROWS_EXCEPTION(kelto::Error, DcCodeCount::fromJson(R"({"error":{"code":"x"}})"));
    // An error may come with a result text and is still read. With neither member, the result
    // counts as required and the reader throws.
    const ParseResult p =
        ParseResult::fromJson(R"({"error":{"code":0,"message":"m"},"result":""})");
    QCOMPARE(p.error->message, QStringLiteral("m"));
    QVERIFY_THROWS_EXCEPTION(kelto::Error, ParseResult::fromJson(R"({})"));
    // The server's refusal has no result: its message still reads.
    const ParseResult refused = ParseResult::fromJson(
        R"({"jsonrpc":"2.0","error":{"code":0,"message":"无效赔率1 2"},"id":null})");
    QCOMPARE(refused.error->message, QStringLiteral("无效赔率1 2"));
    QVERIFY(!ParseResult::fromJson(R"({"error":null,"result":"x"})").error);
    // The ids keep their order, and a play missing from the reply stays empty, so spf is set and
    // sf is not.
    const OddsMap odds = oddsFromMap(R"({"9":{"spf":[1]},"3":{}})");
    QCOMPARE(odds[0].first, QStringLiteral("9"));
    QVERIFY(odds[0].second.spf && !odds[0].second.sf);
  }

  void docRecords() {
    // Nested links under "c" are read in the same shape, and an absent "i" gives an empty text.
    const std::vector<Links> links =
        linksFromJson(R"([{"t":"a","u":"x","c":[{"t":"b","u":"u"}]}])");
    QCOMPARE(links[0].i, QString());
    QCOMPARE(links[0].c[0].t, QStringLiteral("b"));
    QVERIFY_THROWS_EXCEPTION(kelto::Error, linksFromJson("{}"));
    // "c" is required here, while "t" may be missing.
    QVERIFY_THROWS_EXCEPTION(kelto::Error, Help::fromMap(Json::parse(R"({"w":1,"u":"u"})")));
    QVERIFY(!Help::fromMap(Json::parse(R"({"w":1,"u":"u","c":"c"})")).t);
    const VersionLimit v =
        VersionLimit::fromJson(R"({"v":"1.2.0","t":"2023-03-16T00:00:00Z","a":true})");
    QCOMPARE(v.v, QStringLiteral("1.2.0"));
    QVERIFY(v.a);
  }
};

// The records use QColor but open no window, so a main without a GUI application is enough. The
// .moc include below is needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(RecordsTest)
#include "records_test.moc"
