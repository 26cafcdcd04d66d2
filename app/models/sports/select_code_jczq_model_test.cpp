/*
 * Runs the football ticket model against a fake HTTP server with the clock pinned, so that match
 * ids, grouping, passes and count figures can be checked without the real service. Each test gets
 * a new server, device and session from init() and may swap a reply member before it builds a
 * model. The server's handler reads those members when a request arrives, so a swap counts from
 * the next request on. Replies come in later through the event loop, so the tests wait for busy()
 * to clear or for a figure to arrive before they compare. Bodies() shows what the model sent.
 */
#include "models/sports/select_code_jczq_model.h"

#include <QJSEngine>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>

#include "lib/json.h"
#include "models/sports/no_data.h"
#include "services/app_clock.h"
#include "services/device_data.h"
#include "services/session.h"
#include "testing/await.h"
#include "testing/fake_http_server.h"

using namespace kelto::app;
using kelto::Json;
using kelto::app::testing::FakeHttpServer;
using kelto::app::testing::FakeRequest;
using kelto::app::testing::FakeResponse;
using kelto::app::testing::RoundTrip;

namespace {

// This instant decides which matches have started: the one at 11:00 on the 13th lies an hour
// before it, those of the 14th lie after it.
const QDateTime kNow = QDateTime::fromString("2023-12-13T12:00:00+08:00", Qt::ISODate);

// 231214001 (英超, handicap -1), 231214002 (德甲, SPF not sold as a single), a match without
// drawno (ticketId 0) on the same sale day and one that has started (231213005).
const char* kMatches = R"([
  {"drawno":20231214,"itemid":2,"leaguename":"德甲","let":0,"disableflag":1,"matchid":1002,
   "hometeam":"H2","awayteam":"A2","time":"2023-12-14T21:00:00+08:00","b_date":"2023-12-14"},
  {"drawno":20231214,"itemid":1,"leaguename":"英超","let":-1,"disableflag":0,"matchid":1001,
   "hometeam":"H1","awayteam":"A1","time":"2023-12-14T20:00:00+08:00","bgcolor":"3f51b5"},
  {"itemid":9,"leaguename":"英超","disableflag":0,"time":"2023-12-14T20:30:00+08:00"},
  {"drawno":20231213,"itemid":5,"leaguename":"日职","disableflag":0,"matchid":1005,
   "time":"2023-12-13T11:00:00+08:00","salestatus":true}
])";

const char* kOdds = R"({"231214001":{"spf":[1.5,3.2,5.0],"rsp":[2.5,3.0,2.4]},
  "231214002":{"spf":[2.1,2.0,3.4]}})";

// Flattens the groups to "title:id,id", so that one comparison checks the titles, the order of the
// groups and the order of the matches. An empty group comes out as its title and a bare colon.
QStringList Titles(const JcZqMatchInfoGroup& g) {
  QStringList out;
  for (const auto& item : g.groups) {
    QStringList ids;
    for (const auto& m : item.matches) ids << QString::number(m.ticketId);
    out << item.title + u':' + ids.join(u',');
  }
  return out;
}

}  // namespace

class SelectCodeJcZqModelTest : public QObject {
  Q_OBJECT

 private slots:
  // The clock belongs to the whole process, so it is pinned once for all tests and handed back in
  // cleanupTestCase().
  void initTestCase() { AppClock::SetNow(kNow); }
  void cleanupTestCase() { AppClock::SetNow(std::nullopt); }

  // Qt Test runs this before each test function and each data row, so a reply swapped by one test
  // does not reach the next.
  void init() {
    server_ = std::make_unique<FakeHttpServer>();
    matches_reply_ = FakeResponse{200, kMatches};
    count_reply_ = [](const FakeRequest&) {
      return FakeResponse{200, R"({"result":[{"c":"x","n":12,"m":2,"b":50.0}]})"};
    };
    split_reply_ = FakeResponse{200, R"({"result":["SPF|231214001=3|1*1|1"]})"};
    // Targets are matched by prefix, so query strings do not matter. The handler returns the
    // members as they are at that moment; a target it does not know gets a 404.
    server_->setHandler([this](const FakeRequest& r) {
      if (r.target.startsWith("/v1/c/query/m")) return matches_reply_;
      if (r.target.startsWith("/v1/c/query/o")) return FakeResponse{200, kOdds};
      if (r.target.startsWith("/v1/tools/code/count")) return count_reply_(r);
      if (r.target.startsWith("/v1/tools/code/split")) return split_reply_;
      return FakeResponse{404, ""};
    });
    device_ = std::make_unique<DeviceData>();
    device_->setServer(server_->base());
    session_ = std::make_unique<Session>(*device_);
  }

  void cleanup() {
    // The session goes first: it was built on device_, which the next init() replaces, and it
    // talks to the server destroyed on the next line.
    session_.reset();
    server_.reset();
  }

  // An id needs both drawno and itemid: 20231214 and 1 give 231214001, the date without its
  // century followed by the item in three digits. If either is missing the id is 0.
  void records_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<qint64>("ticketId");
    QTest::addColumn<QString>("letText");
    QTest::addColumn<QString>("color");
    QTest::newRow("drawno and itemid")
        << QByteArray(R"({"drawno":20231214,"itemid":1,"disableflag":0,"let":-1,)"
                      R"("time":"2023-12-14T20:00:00+08:00"})")
        << qint64(231214001) << "-1"
        << "#ffe91e63";
    // A positive handicap is shown with its plus sign, and a colour that already has "#" and its
    // alpha is kept as it is.
    QTest::newRow("no drawno")
        << QByteArray(R"({"itemid":1,"disableflag":0,"let":1,)"
                      "\"bgcolor\":\"#ff3f51b5\",\"time\":\"2023-12-14T20:00:00Z\"}")
        << qint64(0) << "+1"
        << "#ff3f51b5";
    // A missing let reads as "0", and six bare colour digits get "#" and full alpha in front.
    QTest::newRow("no itemid, no let")
        << QByteArray(R"({"drawno":20231214,"disableflag":0,"bgcolor":"009688",)"
                      R"("time":"2023-12-14T20:00:00Z"})")
        << qint64(0) << "0"
        << "#ff009688";
  }

  void records() {
    QFETCH(QByteArray, json);
    QFETCH(qint64, ticketId);
    QFETCH(QString, letText);
    QFETCH(QString, color);
    // The parser takes an array, so the single record is put in brackets here and again for the
    // served reply.
    const std::vector<JcZqMatchInfo> list = jcZqMatchInfoFromJson(("[" + json + "]").toStdString());
    QCOMPARE(list.front().ticketId, ticketId);
    QCOMPARE(list.front().bgcolor.name(QColor::HexArgb), color);
    // The handicap label of a row.
    matches_reply_ = FakeResponse{200, "[" + json + "]"};
    SelectCodeJcZqModel model(*session_);
    model.init();
    QTRY_VERIFY(!model.busy());
    JcZqMatchListModel* rows = model.list();
    // One match gives two rows. The first is not the match itself, so its label is read at index
    // 1.
    QCOMPARE(rows->rowCount(), 2);
    QCOMPARE(rows->data(rows->index(1), JcZqMatchListModel::LetTextRole).toString(), letText);
  }

  // Each text is broken in one place: no disableflag, no time, a b_date that is no date, and a
  // salestatus that is a number instead of a boolean. The parser has to throw rather than return a
  // half-filled match.
  void unreadableRecords() {
    for (const char* text :
         {R"([{"time":"2023-12-14T20:00:00Z"}])", R"([{"disableflag":0}])",
          R"([{"disableflag":0,"time":"2023-12-14T20:00:00Z","b_date":"x"}])",
          R"([{"disableflag":0,"time":"2023-12-14T20:00:00Z","salestatus":1}])"}) {
      QVERIFY_THROWS_EXCEPTION(kelto::Error, jcZqMatchInfoFromJson(text));
    }
  }

  // The bits come in pairs, one pair to a play. 0x155 sets bits 0, 2, 4, 6 and 8, which closes
  // singles for all five plays and takes none off sale. 0x200 is bit 9, which takes RSP off sale
  // while isDg() still answers true for it, so the two questions have to be asked separately.
  void singleBits_data() {
    QTest::addColumn<qint64>("flag");
    QTest::addColumn<QString>("singles");  // plays sold as a single
    QTest::addColumn<QString>("notOnSale");
    QTest::newRow("0x200") << qint64(0x200) << "SPF,JQS,BQC,CBF,RSP"
                           << "RSP";
    QTest::newRow("0x155") << qint64(0x155) << ""
                           << "";
    QTest::newRow("0x3") << qint64(0x3) << "JQS,BQC,CBF,RSP"
                         << "SPF";
  }

  void singleBits() {
    QFETCH(qint64, flag);
    QFETCH(QString, singles);
    QFETCH(QString, notOnSale);
    QStringList dg, banned;
    // The order of this list fixes the order of the names in the expected texts.
    for (const char* play : {"SPF", "JQS", "BQC", "CBF", "RSP"}) {
      if (SelectCodeJcZqModel::isDg(play, flag)) dg << play;
      if (flag & JcZqMatchInfo::NotOnSaleBit(play)) banned << play;
    }
    QCOMPARE(dg.join(u','), singles);
    QCOMPARE(banned.join(u','), notOnSale);
    // ZHH is the mixed ticket and not a play of its own, so it is no single even when no bit is
    // set.
    QVERIFY(!SelectCodeJcZqModel::isDg("ZHH", 0));
  }

  void groupingAndHiding() {
    SelectCodeJcZqModel model(*session_);
    model.init();
    QVERIFY(model.busy());
    QTRY_VERIFY(!model.busy());
    // The match without drawno sorts first; the started one is stopped.
    QCOMPARE(Titles(model.group()), (QStringList{"已停售比赛:231213005", "已隐藏比赛:",
                                                 "周四 2023-12-14:0,231214001,231214002"}));
    // One flag per group: the stopped and hidden groups start closed and the day starts open.
    QCOMPARE(model.expansion(), (std::vector<bool>{false, false, true}));
    QCOMPARE(model.leagueCount(), 3);
    // The arguments are the group and the place within it. Once 231214001 is hidden, 231214002
    // moves up to place 1, so the same call again hides that one.
    model.onHideItem(2, 1);
    model.onHideItem(2, 1);
    QCOMPARE(Titles(model.group())[1], QStringLiteral("已隐藏比赛:231214001,231214002"));
    // Back into its day, in time order.
    model.onHideItem(1, 1);
    QCOMPARE(Titles(model.group())[2], QStringLiteral("周四 2023-12-14:0,231214002"));
    // The match with id 0 starts at 20:30, so it ends up between 20:00 and 21:00. Putting a match
    // back sorts by start time, whereas the first grouping had id 0 in front.
    model.onHideItem(1, 0);
    QCOMPARE(Titles(model.group())[2], QStringLiteral("周四 2023-12-14:231214001,0,231214002"));
    // This filter leaves 英超 and 德甲. The started match is 日职, so the stopped group becomes empty
    // but keeps its place and title, and the group indexes do not shift.
    model.onClickLeagueFive();
    QCOMPARE(model.leagueCount(), 2);
    QCOMPARE(Titles(model.group())[0], QStringLiteral("已停售比赛:"));
    model.onClickLeagueAll();
    QCOMPARE(model.leagueCount(), 3);
    // A type that was never set counts as shown; once changed, it is stored under its number as
    // text.
    QVERIFY(model.getShowType(7));
    model.changeShowType(7, false);
    QVERIFY(!model.getShowType(7));
    QCOMPARE(model.showTypes().value("7").toBool(), false);
  }

  void mixedTicketsAndPasses() {
    SelectCodeJcZqModel model(*session_);
    model.init();
    QTRY_VERIFY(!model.busy());
    // The ticket text has four fields parted by bars: play, picks, passes and multiple. With
    // nothing picked only the multiple is filled.
    QCOMPARE(model.getCode(), QStringLiteral("|||1"));
    // The later match is tapped first to show that the text lists matches by id and not in the
    // order of the taps.
    model.onChangeCode(231214002, "SPF", "1", {2.0});
    model.onChangeCode(231214001, "SPF", "3", {1.5});
    QCOMPARE(model.getCode(), QStringLiteral("SPF|231214001=3,231214002=1||1"));
    // 231214002's SPF does not sell as a single.
    QCOMPARE(model.passList().front().toMap().value("name").toString(), QStringLiteral("2串1"));
    // A second play on the ticket turns it into ZHH, where each pick has to name its play after
    // the id. Empty pick text removes the play again, and the ticket falls back to the plain SPF
    // form.
    model.onChangeCode(231214001, "RSP", "0", {2.4});
    QCOMPARE(model.getCode(),
             QStringLiteral("ZHH|231214001-SPF=3,231214001-RSP=0,231214002-SPF=1||1"));
    model.onChangeCode(231214001, "RSP", "", {});
    QCOMPARE(model.getCode(), QStringLiteral("SPF|231214001=3,231214002=1||1"));
    // The pass goes by its shown name, 2串1, in calls and by 2*1 in the ticket text.
    model.onChangePass("2串1", true);
    QCOMPARE(model.getCode(), QStringLiteral("SPF|231214001=3,231214002=1|2*1|1"));
    // The odds go under the text left of "=".
    QTRY_COMPARE(Bodies("/v1/tools/code/count").size(), 1);
    Json body = Json::parse(Bodies("/v1/tools/code/count").back().toStdString());
    QCOMPARE(QString::fromStdString(body["o"].dump()),
             QStringLiteral(R"({"231214001":[1.5],"231214002":[2.0]})"));
    QCOMPARE(body["i"].get<int>(), 20);
    model.onChangeCode(231214001, "RSP", "3/1", {2.5, 3.0});
    QTRY_COMPARE(Bodies("/v1/tools/code/count").size(), 2);
    body = Json::parse(Bodies("/v1/tools/code/count").back().toStdString());
    // In a mixed ticket the keys carry the play. The dumped object lists its keys alphabetically,
    // so RSP stands before SPF here although the ticket text has SPF first.
    QCOMPARE(QString::fromStdString(body["o"].dump()),
             QStringLiteral(R"({"231214001-RSP":[2.5,3.0],"231214001-SPF":[1.5],)"
                            R"("231214002-SPF":[2.0]})"));
    // Down to one match, 2串1 goes and with it the figures.
    model.onChangeCode(231214002, "SPF", "", {});
    QCOMPARE(model.getCode(), QStringLiteral("ZHH|231214001-SPF=3,231214001-RSP=3/1||1"));
    QCOMPARE(model.moneyStr(), QStringLiteral("~"));
    QCOMPARE(model.maxBonus(), QStringLiteral("~"));
  }

  void scoresCutThePasses() {
    SelectCodeJcZqModel model(*session_);
    model.init();
    QTRY_VERIFY(!model.busy());
    // Five matches by id (served or not): without scores 5-leg passes are offered.
    for (qint64 id : {231214001, 231214002, 231214003, 231214004, 231214005})
      model.onChangeCode(id, "SPF", "3", {});
    // Returns the leg count of the longest pass on offer now, or 0 when none is offered.
    auto maxLegs = [&model] {
      int legs = 0;
      for (const Pass& p : model.passGen().passes()) legs = std::max(legs, p.legs);
      return legs;
    };
    QCOMPARE(maxLegs(), 5);
    // One score pick is enough to lower the limit of the whole ticket from five legs to four,
    // although the other four matches have SPF only.
    model.onChangeCode(231214001, "CBF", "10", {});
    QCOMPARE(maxLegs(), 4);
    // Without the 比分 pick the 5-leg passes come back.
    model.onChangeCode(231214001, "CBF", "", {});
    QCOMPARE(maxLegs(), 5);
    // Ids not among the served matches are not open for singles.
    QVERIFY(!model.isAllDg());
  }

  void countFiguresAndMultiple() {
    SelectCodeJcZqModel model(*session_);
    model.init();
    QTRY_VERIFY(!model.busy());
    model.changeMul(2);
    model.onChangeCode(231214001, "SPF", "3", {1.5});
    model.onChangeCode(231214002, "SPF", "1", {2.0});
    model.onChangePass("2串1", true);
    // The reply gives 12 bets. At multiple 2 that makes 24, and at 2 yuan each the money is 48.
    QTRY_COMPARE(model.bets(), 12);
    QCOMPARE(model.totalBets(), 24);
    QCOMPARE(model.moneyStr(), QStringLiteral("48"));
    QCOMPARE(model.maxBonus(), QStringLiteral("50.00"));
    // The new multiple is worked out from the reply already held: 12 × 5 × 2 = 120 yuan. The bonus
    // of 50 belongs to multiple 2, so it becomes 50 / 2 × 5 = 125. The request count below stays
    // at 1.
    model.changeMul(5);
    QCOMPARE(model.moneyStr(), QStringLiteral("120"));
    QCOMPARE(model.maxBonus(), QStringLiteral("125.00"));
    QCOMPARE(Bodies("/v1/tools/code/count").size(), 1);
    // After a clear the multiple still shows no money.
    model.setCodeText("");
    model.changeMul(3);
    QCOMPARE(model.moneyStr(), QStringLiteral("~"));
    QCOMPARE(model.maxBonus(), QStringLiteral("~"));
    // A cleared ticket keeps its play name, while a new model has none and gives "|||1".
    QCOMPARE(model.getCode(), QStringLiteral("SPF|||3"));
  }

  void olderCountReplyIsDropped() {
    int n = 0;
    count_reply_ = [&n](const FakeRequest& r) {
      ++n;
      // The first ticket's reply (RSP 3 alone) comes last. The two requests overlap and may
      // reach the server in either order, so the ticket picks the reply, not the order.
      const bool first =
          Json::parse(r.body.toStdString()).value("v", "").find("3/1") == std::string::npos;
      // The delay makes the older answer land after the newer one, which is the case the model has
      // to survive.
      return first ? FakeResponse{.body = R"({"result":[{"c":"x","n":1,"m":1,"b":5}]})",
                                  .delay_ms = 300}
                   : FakeResponse{200, R"({"result":[{"c":"x","n":4,"m":1,"b":20}]})"};
    };
    SelectCodeJcZqModel model(*session_);
    model.init();
    QTRY_VERIFY(!model.busy());
    model.onChangeCode(231214001, "RSP", "3", {});
    model.onChangePass("单关", true);
    model.onChangeCode(231214001, "RSP", "3/1", {});
    QTRY_COMPARE(model.bets(), 4);
    // Every count request answered, the first one last.
    QTRY_COMPARE_WITH_TIMEOUT(server_->answeredCount("/v1/tools/code/count"), n, 5000);
    // An answer sent by the server need not have been handled by the model yet. Another round trip
    // lets the late reply through, so the comparison after it means something.
    QVERIFY(RoundTrip(*session_));
    QCOMPARE(model.bets(), 4);
  }

  void readingATicket() {
    SelectCodeJcZqModel model(*session_);
    QSignalSpy message(&model, &SelectCodeJcZqModel::message);
    model.init();
    QTRY_VERIFY(!model.busy());
    // The odds come in a request of their own, so busy() turning false does not mean they are
    // there. The picks read below are priced from them.
    QTRY_VERIFY(model.oddsOf(231214001));
    // This text has three fields and lacks the multiple, so it is refused whole and quoted in the
    // message.
    model.setCodeText("SPF|231214001=3|1*1");
    QCOMPARE(message.size(), 1);
    QCOMPARE(message[0][0].toString(), QStringLiteral("无效号码:\nSPF|231214001=3|1*1"));
    model.setCodeText("SPF|231214001=3,231214002=1,x=3|2*1|1");
    QCOMPARE(model.multiple(), 1);
    QCOMPARE(model.matchCount(), 2);
    QCOMPARE(model.getCode(), QStringLiteral("SPF|231214001=3,231214002=1|2*1|1"));
    QCOMPARE(message.size(), 2);
    QCOMPARE(message.back()[0].toString(), QStringLiteral("已去掉无法投注的选项：x=3"));
    // The started match sits in the closed stopped group, 231214001 in the open day.
    QVERIFY(!model.itemExpanded(231213005));
    QVERIFY(model.itemExpanded(231214001));
    // The picks read are priced with the odds served, as if tapped.
    QTRY_COMPARE(Bodies("/v1/tools/code/count").size(), 1);
    const Json body = Json::parse(Bodies("/v1/tools/code/count").back().toStdString());
    QCOMPARE(QString::fromStdString(body["o"].dump()),
             QStringLiteral(R"({"231214001":[1.5],"231214002":[2.0]})"));
    // The outcomes 1 and 0 take the second and third numbers of "rsp": 3.0 and 2.4.
    model.setCodeText("ZHH|231214001-RSP=1/0|1*1|1");
    QCOMPARE(model.lotType(), QStringLiteral("ZHH"));
    QCOMPARE(model.checkOdds().value("231214001-RSP"), (QList<double>{3.0, 2.4}));
    // A text read over another replaces it all: picks, their odds, passes and multiple. A pass
    // the picks cannot have (单关 with 002, whose 胜平负 is not sold alone) is dropped.
    model.setCodeText("ZHH|231214001-SPF=3/1,231214001-JQS=2,231214002-SPF=1|2*1|3");
    // The text above may report something too, so the check below counts from here and expects
    // exactly one more message.
    const int said = int(message.size());
    model.setCodeText("ZHH|231214001-SPF=1,231214002-SPF=1|2*1,1*1|1");
    QCOMPARE(model.matchCount(), 2);
    QCOMPARE(model.picksOf(231214001)->size(), size_t(1));
    QCOMPARE(model.checkOdds().keys(), (QStringList{"231214001-SPF", "231214002-SPF"}));
    // The text before had 3/1 on this match with two odds. Just the one for outcome 1 may remain,
    // or the count would be asked with a leftover price.
    QCOMPARE(model.checkOdds().value("231214001-SPF"), (QList<double>{3.2}));
    QCOMPARE(model.getCode(), QStringLiteral("ZHH|231214001-SPF=1,231214002-SPF=1|2*1|1"));
    QCOMPARE(model.multiple(), 1);
    QCOMPARE(message.size(), said + 1);
    QCOMPARE(message.back()[0].toString(), QStringLiteral("本方案不能选的过关方式已去掉：单关"));
    // The handicap of 001 goes with the count (requests may arrive in any order).
    const std::string code = model.getCode().toStdString();
    Json sent;
    // Looks for the request by its ticket text, since the last body to arrive may belong to the
    // earlier ticket, and tries again until it is there.
    QTRY_VERIFY([&] {
      for (const QByteArray& body : Bodies("/v1/tools/code/count")) {
        Json j = Json::parse(body.toStdString());
        if (j.value("v", std::string()) == code) sent = j;
      }
      return !sent.is_null();
    }());
    // 231214002 has handicap 0 and is left out of "h".
    QCOMPARE(QString::fromStdString(sent["h"].dump()), QStringLiteral(R"({"231214001":-1})"));
  }

  // A pasted piece the page cannot show is dropped and named; a text with nothing left, or a
  // multiple outside 1…999999, is refused and the ticket stays as it was.
  void readingTrimsWhatCannotBeBought() {
    SelectCodeJcZqModel model(*session_);
    QSignalSpy message(&model, &SelectCodeJcZqModel::message);
    model.init();
    QTRY_VERIFY(!model.busy());
    const QString kept = QStringLiteral("SPF|231214001=3/1,231214002=1|2*1|2");
    model.setCodeText(kept);
    QCOMPARE(model.getCode(), kept);
    // A null code marks a text that is refused whole, so the kept ticket is expected afterwards.
    struct Row {
      const char* text;
      const char* code;  // the ticket after the paste
      const char* said;
    };
    const QString k = kept;
    // A pick that can be read but not bought is named by the last three digits of its id, its play
    // and the outcome, as in 002 胜平负 9. A piece that cannot be read is quoted as it was pasted. In
    // the JQS row 8 goes while 0 and 7 stay.
    const Row rows[] = {
        {"SPF|231214002=9,231214001=3|1*1|1", "SPF|231214001=3|1*1|1",
         "已去掉无法投注的选项：002 胜平负 9"},
        {"SPF|231214001=3,231219999=3,231213005=0|1*1|1", "SPF|231214001=3|1*1|1",
         "已去掉无法投注的选项：999 胜平负 3、005 胜平负 0"},
        {"ZHH|231214002-XYZ=3,231214001-RSP=3,231214002=1|1*1|1", "ZHH|231214001-RSP=3|1*1|1",
         "已去掉无法投注的选项：231214002-XYZ=3、231214002=1"},
        {"JQS|231214001=0/8/7|1*1|999999", "JQS|231214001=0/7|1*1|999999",
         "已去掉无法投注的选项：001 总进球 8"},
        {"SPF|231214001=9|1*1|1", nullptr, "无效号码:\nSPF|231214001=9|1*1|1"},
        {"XYZ|231214001=3|1*1|1", nullptr, "无效号码:\nXYZ|231214001=3|1*1|1"},
        {"SPF|231214001=3|1*1|0", nullptr, "倍数有误：0（倍数为 1 至 999999）"},
        {"SPF|231214001=3|1*1|-5", nullptr, "倍数有误：-5（倍数为 1 至 999999）"},
        {"SPF|231214001=3|1*1|1000000", nullptr, "倍数有误：1000000（倍数为 1 至 999999）"},
    };
    for (const Row& row : rows) {
      // The ticket is put back before each row and the messages are cleared after that, so the
      // single message expected comes from this row's paste.
      model.setCodeText(kept);
      message.clear();
      model.setCodeText(QString::fromUtf8(row.text));
      QCOMPARE(model.getCode(), row.code ? QString::fromUtf8(row.code) : k);
      QCOMPARE(message.size(), 1);
      QCOMPARE(message[0][0].toString(), QString::fromUtf8(row.said));
    }
  }

  void failures() {
    // A failed match request marks the model failed instead of leaving it loading.
    matches_reply_ = FakeResponse{500, "oops"};
    SelectCodeJcZqModel failed(*session_);
    failed.init();
    QTRY_VERIFY(failed.error());
    // No matches served: no leagues, two empty groups.
    matches_reply_ = FakeResponse{400, ""};
    // A 400 with an empty body counts as "no matches" and not as a failure, unlike the 500 above.
    // The two groups left are the stopped and the hidden one.
    SelectCodeJcZqModel none(*session_);
    none.init();
    QTRY_VERIFY(!none.busy());
    QCOMPARE(none.group().groups.size(), size_t(2));
    QCOMPARE(none.emptyText(), NoMatchDataText());
    // A failed split reports its message and hands nothing on.
    matches_reply_ = FakeResponse{200, kMatches};
    // The split fails with status 200 and an error object in the body, so the model has to look
    // past the status.
    split_reply_ = FakeResponse{200, R"({"error":{"code":0,"message":"空白号码"}})"};
    SelectCodeJcZqModel model(*session_);
    QSignalSpy message(&model, &SelectCodeJcZqModel::message);
    model.init();
    QTRY_VERIFY(!model.busy());
    QJSEngine engine;
    engine.globalObject().setProperty("got", QJSValue(false));
    // The callback would set got to true, so the flag still being false at the end shows that it
    // was not called.
    const QJSValue done = engine.evaluate("(function (t) { got = true; })");
    model.codeSplit(done);
    QTRY_COMPARE(message.size(), 1);
    QCOMPARE(message[0][0].toString(), QStringLiteral("空白号码"));
    QCOMPARE(engine.globalObject().property("got").toBool(), false);
  }

  void shareText() {
    SelectCodeJcZqModel model(*session_);
    model.init();
    QTRY_VERIFY(!model.busy());
    model.onChangeCode(231214001, "SPF", "3", {1.5});
    model.onChangePass("单关", true);
    QTRY_COMPARE(model.bets(), 12);
    QJSEngine engine;
    engine.globalObject().setProperty("got", QJSValue(""));
    model.shareCode(engine.evaluate("(function (t) { got = t; })"));
    QTRY_VERIFY(!engine.globalObject().property("got").toString().isEmpty());
    // The 12 bets come from the served count reply and not from the ticket, which has a single
    // pick. At 2 yuan each they make 24.
    QCOMPARE(engine.globalObject().property("got").toString(),
             QStringLiteral("\n// 🔥 竞彩足球 \n// 🔥 共 12 注 24 元\n\nSPF|231214001=3|1*1|1"));
  }

 private:
  // Collects the bodies in the order the server lists its requests. The list is read anew at each
  // call, so the waiting macros can watch it grow.
  QList<QByteArray> Bodies(const QByteArray& prefix) const {
    QList<QByteArray> out;
    for (const FakeRequest& r : server_->requests()) {
      if (r.target.startsWith(prefix)) out << r.body;
    }
    return out;
  }

  // Members are destroyed in reverse order, so the session would go before the device and the
  // server here too.
  std::unique_ptr<FakeHttpServer> server_;
  std::unique_ptr<DeviceData> device_;
  std::unique_ptr<Session> session_;
  FakeResponse matches_reply_;
  // A function and not a fixed reply, because one test has to choose the answer by the body of the
  // request.
  std::function<FakeResponse(const FakeRequest&)> count_reply_;
  FakeResponse split_reply_;
};

// The test needs an event loop but no window. The class with Q_OBJECT is declared in a .cpp, so
// the moc output has to be included below it.
QTEST_GUILESS_MAIN(SelectCodeJcZqModelTest)
#include "select_code_jczq_model_test.moc"
