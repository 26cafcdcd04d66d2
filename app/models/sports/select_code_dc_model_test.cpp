/*
 * Drives the single-match selection model against an in-process fake HTTP server and checks
 * tickets, figures, filters and messages from outside. Before each test, init builds a new server,
 * session and storage and restores the default replies; a test then overrides single replies,
 * creates a model, calls its init and waits until it is no longer busy. Replies arrive through the
 * event loop, so results that depend on the server are awaited with QTRY macros, while ticket text
 * and groups are read straight after the call. The clock is fixed for the whole run, because the
 * sample matches count as started or on sale only relative to it.
 */
#include "models/sports/select_code_dc_model.h"

#include <QJSEngine>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>
#include <map>
#include <memory>

#include "lib/json.h"
#include "models/sports/no_data.h"
#include "services/app_clock.h"
#include "services/device_data.h"
#include "services/session.h"
#include "services/storage.h"
#include "testing/await.h"
#include "testing/fake_http_server.h"

using namespace kelto::app;
using kelto::Json;
using kelto::app::testing::FakeHttpServer;
using kelto::app::testing::FakeRequest;
using kelto::app::testing::FakeResponse;
using kelto::app::testing::RoundTrip;

namespace {

// One hour after match 1 starts and before the other four start, so exactly one sample match is
// stopped.
const QDateTime kNow = QDateTime::fromString("2023-05-02T12:00:00+08:00", Qt::ISODate);

// Builds the JSON text of one match. The home name is derived from the id, and lose stays 0 unless
// a test of the handicap filter needs another value.
QByteArray Match(int id, const char* time, const char* league, int lose = 0) {
  return QByteArray(R"({"id":)") + QByteArray::number(id) + R"(,"home":"H)" +
         QByteArray::number(id) + R"(","away":"A","league":")" + league + R"(","lose":)" +
         QByteArray::number(lose) + R"(,"time":")" + time + R"("})";
}

// One stopped match (1), two on 周二 (5, 26), two on 周三 (3, 4).
QByteArray Matches() {
  // Match 26 is served before match 5 although it starts later, so the order on screen has to come
  // from sorting. Matches 26 (10:00:59) and 3 (10:01:00) lie one second apart on either side of
  // the change of selling day.
  return "[" + Match(1, "2023-05-02T11:00:00+08:00", "英超") + "," +
         Match(26, "2023-05-03T10:00:59+08:00", "意甲", -1) + "," +
         Match(5, "2023-05-03T09:59:00+08:00", "英超") + "," +
         Match(3, "2023-05-03T10:01:00+08:00", "日职") + "," +
         Match(4, "2023-05-03T20:00:00+08:00", "日职", 1) + "]";
}

// Flattens the groups to "title:count" texts, so that one comparison checks their titles, order
// and sizes.
QStringList Titles(const DcMatchInfoGroup& g) {
  QStringList out;
  for (const auto& item : g.groups) out << item.title + u':' + QString::number(item.matches.size());
  return out;
}

}  // namespace

// Each private slot is one test. The reply members are plain state that the server handler reads,
// so a test changes the server's behaviour by assigning to them.
class SelectCodeDcModelTest : public QObject {
  Q_OBJECT

 private slots:
  // The clock is shared by the process, which is why it is set once here and released again after
  // the last test.
  void initTestCase() { AppClock::SetNow(kNow); }
  void cleanupTestCase() { AppClock::SetNow(std::nullopt); }

  void init() {
    server_ = std::make_unique<FakeHttpServer>();
    box_.clear();
    odds_delay_ms_ = 0;
    // The first issue is the one the model starts with; the second gives onChangeIssue(1) a
    // target.
    issues_reply_ = R"([{"i":23050,"d":"2023-05-04T10:00:00+08:00"},)"
                    R"({"i":23051,"d":"2023-05-06T10:00:00+08:00"}])";
    matches_reply_ = Matches();
    // Gives the same figures whatever the ticket says: 6 bets and a bonus of 90 for 3 multiples,
    // which the model must turn into 30 for one multiple.
    count_reply_ = [](const FakeRequest&) {
      return FakeResponse{200, R"({"result":[{"c":"x","n":6,"m":3,"b":90.0}]})"};
    };
    split_reply_ = FakeResponse{200, R"({"result":["SPF|5=0,26=3|2*1|1","SPF|5=0,26=1|2*1|1"]})"};
    // The handler looks up the reply members at each request, so a test can also change a reply
    // halfway, as shareAndSplitError does.
    server_->setHandler([this](const FakeRequest& r) {
      const QUrlQuery query(QUrl::fromEncoded(r.target).query());
      // Works as a small key-value store: PUT keeps the body under its key and any other method
      // reads it back. An unknown key answers 200 with an empty body, which is what a first visit
      // sees.
      if (r.target.startsWith("/v1/box")) {
        const QString key = query.queryItemValue("key", QUrl::FullyDecoded);
        if (r.method == "PUT") {
          box_[key] = r.body;
          return FakeResponse{200, "ok"};
        }
        auto it = box_.find(key);
        return it == box_.end() ? FakeResponse{200, ""} : FakeResponse{200, it->second};
      }
      if (r.target.startsWith("/v1/i/query")) return FakeResponse{200, issues_reply_};
      if (r.target.startsWith("/v1/c/query/m")) return FakeResponse{200, matches_reply_};
      if (r.target.startsWith("/v1/c/query/o")) {
        // The key joins the issue and the play index, as in "23050_1". Matching on the ending
        // alone gives both issues the same odds.
        const QString k = query.queryItemValue("k");
        if (k.endsWith("_1")) {
          // Match 4 has no odds in this reply, and only this play's reply can be delayed.
          return FakeResponse{.body = R"({"5":{"spf":[1.5,3.2,4.0]},"26":{"spf":[2.0,3.0,3.5]},)"
                                      R"("3":{"spf":[2.5,3.1]}})",
                              .delay_ms = odds_delay_ms_};
        }
        if (k.endsWith("_5")) return FakeResponse{200, R"({"3":{"cbf":[1,2,3]}})"};
        return FakeResponse{200, "{}"};
      }
      if (r.target.startsWith("/v1/tools/code/count")) return count_reply_(r);
      if (r.target.startsWith("/v1/tools/code/split")) return split_reply_;
      return FakeResponse{404, ""};
    });
    // The server address has to be set before the session is built on the device data, and the
    // storage needs the session.
    device_ = std::make_unique<DeviceData>();
    device_->setServer(server_->base());
    session_ = std::make_unique<Session>(*device_);
    storage_ = std::make_unique<Storage>(*session_);
  }

  void cleanup() {
    // Taken down in the reverse order of building, with the server last. The device data stays
    // until the next init replaces it, when the session made from it is already gone.
    storage_.reset();
    session_.reset();
    server_.reset();
  }

  void grouping() {
    std::vector<DcMatchInfo> matches;
    for (const Json& m : Json::parse(Matches().toStdString()))
      matches.push_back(DcMatchInfo::fromMap(m));
    // newGroup keeps the order it is given, so the matches are put in time order first.
    std::stable_sort(matches.begin(), matches.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    QMap<QString, bool> all{{"英超", true}, {"意甲", true}, {"日职", true}};
    const DcMatchInfoGroup g = newGroup(matches, all, kNow);
    QCOMPARE(Titles(g), (QStringList{"已停售比赛:1", "已隐藏比赛:0", "周二 2023-05-02:2",
                                     "周三 2023-05-03:2"}));
    // Only the first selling day starts open; the stopped group stays closed while something is on
    // sale.
    QVERIFY(!g.groups[0].expanded && g.groups[2].expanded && !g.groups[3].expanded);
    // The key is match id 3 and the value is group 3, the second selling day after the two fixed
    // groups.
    QCOMPARE(g.index.value(3), 3);
    // Nothing on sale: the stopped group opens.
    const DcMatchInfoGroup late = newGroup(matches, all, kNow.addDays(5));
    // Five days later all matches have started, so no day group is made and only the two fixed
    // groups remain.
    QCOMPARE(late.groups.size(), size_t(2));
    QVERIFY(late.groups[0].expanded);
    // A league not chosen is left out.
    QCOMPARE(newGroup(matches, {{"日职", true}}, kNow).index.size(), 2);
  }

  void firstVisitAndPlayKept() {
    {
      SelectCodeDcModel model(*session_, *storage_);
      model.init();
      QTRY_VERIFY(!model.busy());
      QCOMPARE(model.lotType(), 1);
      QCOMPARE(model.issueNumber(), 23050);
      QCOMPARE(model.startDate(), QStringLiteral("2023-05-04 10:00"));
      QCOMPARE(model.leagueCount(), 3);
      model.onChangeLotType(5);
      // The play is written to the box by a request, so the first model must live until the server
      // has received it.
      QTRY_VERIFY(!box_.empty());
    }
    // A second model on the same storage stands for the next visit and must start with play 5
    // instead of the default 1.
    SelectCodeDcModel again(*session_, *storage_);
    again.init();
    QTRY_VERIFY(!again.busy());
    QCOMPARE(again.lotType(), 5);
    QVERIFY(Targets("/v1/c/query/o").contains("/v1/c/query/o?k=23050_5&id=19&i="));
  }

  void picksPassesAndFigures() {
    SelectCodeDcModel model(*session_, *storage_);
    model.init();
    QTRY_VERIFY(!model.busy());
    // The end of busy does not mean that the odds are there; they are awaited separately.
    QTRY_VERIFY(model.oddsOf(26));
    model.onChangeCode(26, "SPF", "3/1", {2.0, 3.0});
    model.onChangeCode(5, "SPF", "0", {4.0});
    // The picks were made in the order 26, 5, but the ticket lists them by match id. Its pass part
    // is empty because no pass is chosen yet.
    QCOMPARE(model.getCode(), QStringLiteral("SPF|5=0,26=3/1||1"));
    QCOMPARE(model.matchCount(), 2);
    QCOMPARE(model.moneyStr(), QStringLiteral("~"));
    // A ticket without a pass must not cause a count request.
    QVERIFY(Bodies("/v1/tools/code/count").isEmpty());
    model.onChangePass("2串1", true);
    QTRY_COMPARE(model.bets(), 6);
    const QList<QByteArray> bodies = Bodies("/v1/tools/code/count");
    QCOMPARE(bodies.size(), 1);
    const Json body = Json::parse(bodies[0].toStdString());
    QCOMPARE(QString::fromStdString(body["v"].get<std::string>()),
             QStringLiteral("SPF|5=0,26=3/1|2*1|1"));
    QCOMPARE(body["i"].get<int>(), 19);
    QCOMPARE(QString::fromStdString(body["o"]["26"].dump()), QStringLiteral("[2.0,3.0]"));
    // Bonus of one multiple: 90 / 3.
    QCOMPARE(model.maxBonus(), QStringLiteral("30.00"));
    model.changeMul(6);
    // 6 bets at multiple 6 make 36 bets at 2 each, so 72; the bonus is 30 times 6. Both come from
    // the figures already held, so the number of count requests stays at one.
    QCOMPARE(model.moneyStr(), QStringLiteral("72"));
    QCOMPARE(model.maxBonus(), QStringLiteral("180.00"));
    QCOMPARE(Bodies("/v1/tools/code/count").size(), 1);
    // Dropping a match drops the passes it no longer carries.
    model.onChangeCode(26, "SPF", "", {});
    // One match cannot carry 2串1, so the pass disappears with the pick while the multiple stays.
    QCOMPARE(model.getCode(), QStringLiteral("SPF|5=0||6"));
    QCOMPARE(model.moneyStr(), QStringLiteral("~"));
  }

  void olderCountReplyIsDropped() {
    int n = 0;
    count_reply_ = [&n](const FakeRequest& r) {
      ++n;
      // The first ticket's reply (match 5 alone) comes last. The two requests overlap and may
      // reach the server in either order, so the ticket picks the reply, not the order.
      const bool first =
          Json::parse(r.body.toStdString()).value("v", "").find("26=") == std::string::npos;
      return first ? FakeResponse{.body = R"({"result":[{"c":"x","n":1,"m":1,"b":5}]})",
                                  .delay_ms = 300}
                   : FakeResponse{200, R"({"result":[{"c":"x","n":4,"m":1,"b":20}]})"};
    };
    SelectCodeDcModel model(*session_, *storage_);
    model.init();
    QTRY_VERIFY(!model.busy());
    // The pass on match 5 alone causes the first count; adding match 26 causes the second, whose 4
    // bets must win.
    model.onChangeCode(5, "SPF", "3", {});
    model.onChangePass("单关", true);
    model.onChangeCode(26, "SPF", "1/0", {});
    QTRY_COMPARE(model.bets(), 4);
    // Every count request answered, the first one last.
    QTRY_COMPARE_WITH_TIMEOUT(server_->answeredCount("/v1/tools/code/count"), n, 5000);
    // That the server has answered does not prove that the model has read the reply, hence one
    // more exchange before the figures are checked again.
    QVERIFY(RoundTrip(*session_));
    QCOMPARE(model.bets(), 4);
    QCOMPARE(model.maxBonus(), QStringLiteral("20.00"));
  }

  // Picks made before the odds came count without odds (the server refuses an empty odds
  // list) and with their odds once these have come.
  void picksBeforeTheOdds() {
    // Long enough for the picks below to be made while the odds are still on their way.
    odds_delay_ms_ = 400;
    SelectCodeDcModel model(*session_, *storage_);
    model.init();
    QTRY_VERIFY(!model.busy());
    QVERIFY(model.oddsList(5).isEmpty());
    model.onChangeCode(5, "SPF", "3/0", {});
    model.onChangeCode(26, "SPF", "1", {});
    model.onChangePass("2串1", true);
    QTRY_COMPARE(Bodies("/v1/tools/code/count").size(), 1);
    QList<QByteArray> bodies = Bodies("/v1/tools/code/count");
    // Without odds the field is sent as null and not as an empty object.
    QCOMPARE(QByteArray::fromStdString(Json::parse(bodies[0].toStdString())["o"].dump()),
             QByteArray("null"));
    // The arrival of the odds alone must cause this second count; no pick was changed in between.
    QTRY_COMPARE(Bodies("/v1/tools/code/count").size(), 2);
    bodies = Bodies("/v1/tools/code/count");
    QCOMPARE(QByteArray::fromStdString(Json::parse(bodies[1].toStdString())["o"].dump()),
             QByteArray(R"({"26":[3.0],"5":[1.5,4.0]})"));
    // A later pick reported without odds takes them from the odds held.
    model.onChangeCode(26, "SPF", "3/1", {});
    QTRY_COMPARE(Bodies("/v1/tools/code/count").size(), 3);
    bodies = Bodies("/v1/tools/code/count");
    QCOMPARE(QByteArray::fromStdString(Json::parse(bodies[2].toStdString())["o"].dump()),
             QByteArray(R"({"26":[2.0,3.0],"5":[1.5,4.0]})"));
  }

  void readingTickets() {
    SelectCodeDcModel model(*session_, *storage_);
    QSignalSpy messages(&model, &SelectCodeDcModel::message);
    model.init();
    QTRY_VERIFY(!model.busy());
    // A ticket has four parts divided by "|"; this one has two and is refused whole.
    model.setCodeText("SPF|1=3");
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0][0].toString(), QStringLiteral("无效号码:\nSPF|1=3"));
    // The ticket also switches the play from SPF to CBF and brings its own multiple, replacing
    // both at once.
    model.setCodeText("CBF|3=10/90,4=99|2*1|5");
    QCOMPARE(model.lotType(), 5);
    QCOMPARE(model.multiple(), 5);
    QCOMPARE(model.getCode(), QStringLiteral("CBF|3=10/90,4=99|2*1|5"));
    QCOMPARE(model.picks().keys(), (QList<qint64>{3, 4}));
    QCOMPARE(model.passList()[0].toMap()["checked"].toBool(), false);  // 单关
    QCOMPARE(model.passList()[1].toMap()["name"].toString(), QStringLiteral("2串1"));
    QVERIFY(model.passList()[1].toMap()["checked"].toBool());
    // The CBF odds of match 3 are too short for 90: only 10 is taken; it still counts.
    QTRY_VERIFY(model.checkOdds().contains("3"));
    // Pick 10 takes the first of the three odds served, and 90 has no odds at its position.
    QCOMPARE(model.checkOdds().value("3"), (QList<double>{1.0}));
    QTRY_VERIFY(model.bets() > 0);
    // Refused: the ticket stays as it was.
    const QString kept = model.getCode();
    model.setCodeText("SPF|1=3|1*1|x");
    QCOMPARE(model.getCode(), kept);
    QCOMPARE(messages.back()[0].toString(), QStringLiteral("倍数有误：x（倍数为 1 至 999999）"));
    // One above the highest multiple, 999999.
    model.setCodeText("SPF|1=3|1*1|1000000");
    QCOMPARE(model.getCode(), kept);
    // Nothing left to buy: refused. Match 1 has started, 7 is not in the issue.
    model.setCodeText("SPF|1=3,7=3,5=9|2*1|1");
    QCOMPARE(model.getCode(), kept);
    QCOMPARE(messages.back()[0].toString(), QStringLiteral("无效号码:\nSPF|1=3,7=3,5=9|2*1|1"));
    // What cannot be bought is dropped and named.
    model.setCodeText("SPF|1=3,5=9,26=3/1,4=0,7=3|2*1|2");
    // Match 1 has started, 9 is not a pick of this play and match 7 is not in the issue. The two
    // remaining matches still carry 2串1, so the pass is kept.
    QCOMPARE(model.getCode(), QStringLiteral("SPF|4=0,26=3/1|2*1|2"));
    QCOMPARE(messages.back()[0].toString(),
             QStringLiteral("已去掉无法投注的选项：1 胜平负 3、5 胜平负 9、7 胜平负 3"));
  }

  void clearAndIssueSwitch() {
    SelectCodeDcModel model(*session_, *storage_);
    model.init();
    QTRY_VERIFY(!model.busy());
    model.changeMul(4);
    model.onChangeCode(5, "SPF", "3", {});
    model.onChangePass("单关", true);
    QTRY_VERIFY(model.bets() > 0);
    model.setCodeText("");
    // An empty text clears picks and passes but keeps the play and the multiple.
    QCOMPARE(model.getCode(), QStringLiteral("SPF|||4"));
    QCOMPARE(model.moneyStr(), QStringLiteral("~"));
    model.onChangeCode(5, "SPF", "3", {});
    model.onChangeIssue(1);
    // The picks belong to the old issue and must be gone as soon as the call returns, before the
    // new issue's matches arrive.
    QCOMPARE(model.picks().size(), 0);
    QCOMPARE(model.getCode(), QStringLiteral("SPF|||4"));
    QTRY_COMPARE(model.issueNumber(), 23051);
  }

  void leagueFilter() {
    SelectCodeDcModel model(*session_, *storage_);
    model.init();
    QTRY_VERIFY(!model.busy());
    model.onChangeLeagueChecked("日职", false);
    QCOMPARE(model.leagueCount(), 2);
    // Without the two 日职 matches, 1, 5 and 26 remain. Inverting the choice then leaves just 3 and
    // 4.
    QCOMPARE(model.groups().index.size(), 3);
    model.onClickLeagueInverse();
    QCOMPARE(model.leagueCount(), 1);
    QCOMPARE(model.groups().index.keys(), (QList<qint64>{3, 4}));
    model.onClickLeagueFive();
    QCOMPARE(model.leagueCount(), 2);
    // 英超 and 意甲 are the two leagues of the sample among the five major ones, so matches 1, 5 and
    // 26 return.
    QCOMPARE(model.groups().index.size(), 3);
    model.onShowLoseChecked();  // hides 26 (-1)
    QCOMPARE(model.groups().index.keys(), (QList<qint64>{1, 5}));
  }

  void hidingAndBringingBack() {
    SelectCodeDcModel model(*session_, *storage_);
    model.init();
    QTRY_VERIFY(!model.busy());
    const int rows = model.list()->rowCount();
    model.onHideItem(2, 0);  // match 5
    // Group 1 is the hidden group. Within group 2 match 5 stood first, as it starts a minute
    // before 26.
    QCOMPARE(model.groups().groups[1].matches[0].id, 5);
    QCOMPARE(model.groups().groups[2].matches.size(), size_t(1));
    model.onHideItem(1, 0);
    // Hiding a match that is already hidden brings it back to its own group, at its place by time.
    QCOMPARE(model.groups().groups[2].matches[0].id, 5);
    QCOMPARE(model.list()->rowCount(), rows);
  }

  void shareAndSplitError() {
    SelectCodeDcModel model(*session_, *storage_);
    QSignalSpy messages(&model, &SelectCodeDcModel::message);
    model.init();
    QTRY_VERIFY(!model.busy());
    QJSEngine engine;
    // The function is not in strict mode, so assigning to the undeclared name creates the global
    // property that the test reads.
    const QJSValue done = engine.evaluate("(function (t) { out = t; })");
    model.shareCode(done);
    QTRY_VERIFY(engine.globalObject().property("out").isString());
    // No pick was made and no count was asked, hence 0 bets and 0 money; the ticket lines come
    // from the fake split reply.
    QCOMPARE(engine.globalObject().property("out").toString(),
             QStringLiteral("\n// 🔥 北京单场 \n// 🔥 第 23050 期  \n// 🔥 共 0 注 0 元\n\n"
                            "SPF|5=0,26=3|2*1|1\nSPF|5=0,26=1|2*1|1"));
    // Resets the marker to undefined, so the last check can prove that an error reply did not call
    // the function.
    engine.globalObject().setProperty("out", QJSValue());
    split_reply_ = FakeResponse{200, R"({"error":{"code":0,"message":"无效单场号码:x"}})"};
    model.shareCode(done);
    QTRY_COMPARE(messages.size(), 1);
    QCOMPARE(messages[0][0].toString(), QStringLiteral("无效单场号码:x"));
    QVERIFY(engine.globalObject().property("out").isUndefined());
  }

  void pickModeResult() {
    SelectCodeDcModel model(*session_, *storage_);
    model.init();
    QTRY_VERIFY(!model.busy());
    model.onChangeLotType(2);
    QTRY_VERIFY(!model.busy());
    for (qint64 id : {3, 4, 5}) model.onChangeCode(id, "JQS", "1/7", {});
    const QVariantMap r = model.pickResult();
    // No pass was chosen: the result itself makes the pass part "3*1" from the three picked
    // matches.
    QCOMPARE(r["lt"].toString(), QStringLiteral("IdDcJqs"));
    QCOMPARE(r["i"].toLongLong(), 23050);
    QCOMPARE(r["c"].toString(), QStringLiteral("JQS|3=1/7,4=1/7,5=1/7|3*1|1"));
  }

  // Nothing to show ends the loading with a text in place of the list.
  void emptyListSaysWhy_data() {
    QTest::addColumn<QByteArray>("issues");
    QTest::addColumn<QByteArray>("matches");
    QTest::addColumn<bool>("noLeague");
    QTest::addColumn<QString>("text");
    const QByteArray sale = R"([{"i":23050,"d":"2023-05-04T10:00:00+08:00"}])";
    // The three issue rows leave the model without an issue, so the matches on offer must not show
    // up.
    QTest::newRow("no issue on sale")
        << QByteArray("[]") << Matches() << false << NoMatchDataText();
    QTest::newRow("empty issue reply") << QByteArray("") << Matches() << false << NoMatchDataText();
    QTest::newRow("null issue reply")
        << QByteArray("null") << Matches() << false << NoMatchDataText();
    QTest::newRow("no match document") << sale << QByteArray("") << false << "本期暂无比赛";
    QTest::newRow("no match") << sale << QByteArray("[]") << false << "本期暂无比赛";
    QTest::newRow("filtered out") << sale << Matches() << true << "没有符合筛选条件的比赛";
    QTest::newRow("matches shown") << sale << Matches() << false << "";
  }

  void emptyListSaysWhy() {
    QFETCH(QByteArray, issues);
    QFETCH(QByteArray, matches);
    QFETCH(bool, noLeague);
    QFETCH(QString, text);
    issues_reply_ = issues;
    matches_reply_ = matches;
    SelectCodeDcModel model(*session_, *storage_);
    model.init();
    QTRY_VERIFY(!model.busy());
    QVERIFY(!model.error());
    // Every league unchosen.
    if (noLeague) {
      // The list is returned by value and lives as long as the loop, so changing the leagues
      // inside does not disturb the iteration.
      for (const QVariant& l : model.leagueList())
        model.onChangeLeagueChecked(l.toMap()["name"].toString(), false);
    }
    QCOMPARE(model.emptyText(), text);
  }

  void failedStartShowsError() {
    server_->setHandler([](const FakeRequest& r) {
      if (r.target.startsWith("/v1/box")) return FakeResponse{200, ""};
      return FakeResponse{200, "not json"};
    });
    SelectCodeDcModel model(*session_, *storage_);
    model.init();
    // A failed first load is an error while still busy, since the loading indicator is what shows
    // the failure.
    QTRY_VERIFY(model.error());
    QVERIFY(model.busy());
  }

 private:
  // Targets are returned as sent, with the query still encoded.
  QStringList Targets(const QByteArray& prefix) const {
    QStringList out;
    for (const FakeRequest& r : server_->requests()) {
      if (r.target.startsWith(prefix)) out << QString::fromUtf8(r.target);
    }
    return out;
  }
  QList<QByteArray> Bodies(const QByteArray& prefix) const {
    QList<QByteArray> out;
    for (const FakeRequest& r : server_->requests()) {
      if (r.target.startsWith(prefix)) out << r.body;
    }
    return out;
  }

  std::unique_ptr<FakeHttpServer> server_;
  std::unique_ptr<DeviceData> device_;
  std::unique_ptr<Session> session_;
  std::unique_ptr<Storage> storage_;
  // Lives in the fixture and not in a model, which lets one model read what an earlier one stored.
  std::map<QString, QByteArray> box_;
  QByteArray issues_reply_;
  int odds_delay_ms_ = 0;
  QByteArray matches_reply_;
  // A function and not a fixed reply, so that a test can answer according to the ticket in the
  // request.
  std::function<FakeResponse(const FakeRequest&)> count_reply_;
  FakeResponse split_reply_;
};

// Starts a core application without a GUI, which is enough for the event loop that the QTRY macros
// run.
QTEST_GUILESS_MAIN(SelectCodeDcModelTest)
#include "select_code_dc_model_test.moc"
