// The prize query and vertical statistics models: level texts, default draws, the route
// argument, the reply readers, and the cards against a fake server (failed and undecodable
// replies, late replies of replaced cards) and against the real kelto_server (the levels,
// bars and summary of a 6+1 and a 3D file, the runs and tallies of a 3D file, "空白号码").
// The real-server cases skip while the server binary has not been built.
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "lib/json.h"
#include "models/analysis/stats_hit_model.h"
#include "models/analysis/stats_vertical_model.h"
#include "services/colors.h"
#include "services/device_data.h"
#include "services/session.h"
#include "testing/await.h"
#include "testing/build_paths.h"
#include "testing/fake_http_server.h"
#include "testing/real_server.h"

using namespace kelto::app;
using kelto::Json;
using kelto::app::testing::FakeHttpServer;
using kelto::app::testing::FakeRequest;
using kelto::app::testing::FakeResponse;
using kelto::app::testing::RealServer;
using kelto::app::testing::RoundTrip;

namespace {

QVariantMap File(const QString& name, const QStringList& lines) {
  return {{QStringLiteral("f"), name}, {QStringLiteral("c"), lines}};
}

// The route carries the game as its Index() number, so readers of the argument have to turn that
// number back into an ID.
QVariant Arguments(ID game, const QVariantList& files) {
  return QVariantMap{{QStringLiteral("id"), Index(game)}, {QStringLiteral("files"), files}};
}

// Writes each entry as label:count, so one comparison covers the texts, the counts and the order.
QStringList Labels(const QVariantList& list) {
  QStringList out;
  for (const QVariant& e : list) {
    const QVariantMap m = e.toMap();
    out.append(m.value(QStringLiteral("label")).toString() + u':' +
               m.value(QStringLiteral("count")).toString());
  }
  return out;
}

// Writes one group per hit count, with its run lengths in brackets: 2[2x1] means that hit count 2
// had one run of length 2. Nothing is sorted here, so the comparison also checks the model's
// order.
QString Tallies(const QVariantList& list) {
  QStringList out;
  for (const QVariant& e : list) {
    const QVariantMap m = e.toMap();
    QStringList lengths;
    for (const QVariant& l : m.value(QStringLiteral("lengths")).toList()) {
      lengths.append(l.toMap().value(QStringLiteral("length")).toString() + u'x' +
                     l.toMap().value(QStringLiteral("count")).toString());
    }
    out.append(m.value(QStringLiteral("key")).toString() + u'[' + lengths.join(u' ') + u']');
  }
  return out.join(u' ');
}

// Writes each run as value(length): hits of 3, 0, 2, 2 become 3(1) 0(1) 2(2). It reads through
// runValue and runLength, the same calls QML uses.
QString Runs(const StatsVerticalDataModel& m) {
  QStringList out;
  for (int i = 0; i < m.runCount(); ++i) {
    out.append(QString::number(m.runValue(i)) + u'(' + QString::number(m.runLength(i)) + u')');
  }
  return out.join(u' ');
}

QString Doubles(const QVariantList& list) {
  QStringList out;
  for (const QVariant& v : list) out.append(QString::number(v.toDouble()));
  return out.join(u' ');
}

// Polls in steps of 5 ms. qWait runs the event loop, without which no reply would reach a model on
// this thread. It returns false if the model is still busy at the deadline, and true at once for a
// model that never started.
template <typename M>
bool Settled(const M& m, int ms = 10000) {
  QDeadlineTimer deadline(ms);
  while (m.busy() && !deadline.hasExpired()) QTest::qWait(5);
  return !m.busy();
}

RpcResult Reply(const char* json) { return RpcResult::fromJson(json); }

}  // namespace

// The cases share the server, the device data and the session, while each builds its own models.
// The fake-server case makes its own device and session, so its address never reaches the shared
// ones.
class StatsModelsTest : public QObject {
  Q_OBJECT

 private:
  // Null when the binary has not been built; the real-server cases test this pointer to decide
  // whether to skip.
  std::unique_ptr<RealServer> server_;
  // Declared before session_, which is built from it, so that it is destroyed after the session.
  DeviceData device_;
  std::unique_ptr<Session> session_;

  // The cards of a model's last query, each sent.
  template <typename Data, typename Source>
  std::vector<std::unique_ptr<Data>> cards(Source& source, Session& session) {
    // Held by pointer because a QObject can be neither copied nor moved. Position i in the result
    // is the card of query i.
    std::vector<std::unique_ptr<Data>> out;
    for (int i = 0; i < static_cast<int>(source.queries().size()); ++i) {
      auto card = std::make_unique<Data>();
      card->setSession(&session);
      card->setSource(&source);
      card->setIndex(i);
      // Session, source and index have to be set by now, since init() looks up the query and sends
      // it.
      card->init();
      out.push_back(std::move(card));
    }
    // Waiting starts only after every card has been sent, so the requests overlap. The time limit
    // applies to each card; one that runs out of time comes back still busy, and the caller's
    // checks on loaded() or error() catch it.
    for (auto& c : out) Settled(*c);
    return out;
  }

 private slots:
  // Runs once before the other cases. The session is made even without a server binary, and the
  // early return leaves server_ null, which makes the real-server cases skip instead of fail.
  void initTestCase() {
    session_ = std::make_unique<Session>(device_);
    if (!RealServer::Available(kelto::app::testing::ServerBinary())) return;
    server_ = std::make_unique<RealServer>();
    const QString base = server_->start(kelto::app::testing::ServerBinary());
    QVERIFY(!base.isEmpty());
    device_.setServer(base);
  }

  void cleanupTestCase() {
    if (server_) server_->stop();
  }

  // In a two-zone game a level packs both counts into one number: front hits plus 256 times back
  // hits. So 517 = 2 * 256 + 5 reads "5+2", 262 = 256 + 6 reads "6+1", and 2 reads "2+0". In other
  // games the number is printed as it is, which is why 260 appears with both settings.
  void levelTexts_data() {
    QTest::addColumn<qint64>("level");
    QTest::addColumn<bool>("twoZone");
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << qint64(3) << false << "3";
    QTest::newRow("plain above 255") << qint64(260) << false << "260";
    QTest::newRow("4+1") << qint64(260) << true << "4+1";
    QTest::newRow("front only") << qint64(2) << true << "2+0";
    QTest::newRow("6+1") << qint64(262) << true << "6+1";
    QTest::newRow("5+2") << qint64(517) << true << "5+2";
  }
  void levelTexts() {
    QFETCH(qint64, level);
    QFETCH(bool, twoZone);
    QFETCH(QString, text);
    QCOMPARE(FormatHitLevel(level, twoZone), text);
  }

  void gamesAndDefaults() {
    for (ID g : {ID::IdSsq, ID::IdDlt, ID::IdQlc, ID::IdQxc}) QVERIFY(IsTwoZoneHit(g));
    for (ID g : {ID::Id3d, ID::IdP3, ID::IdP5, ID::IdKl8, ID::Id15x5, ID::IdZc}) {
      QVERIFY(!IsTwoZoneHit(g));
    }
    QCOMPARE(StatsHitModel::DefaultCode(ID::Id3d), QStringLiteral("123"));
    QCOMPARE(StatsHitModel::DefaultCode(ID::IdP3), QStringLiteral("123"));
    QCOMPARE(StatsHitModel::DefaultCode(ID::IdP5), QStringLiteral("12345"));
    QCOMPARE(StatsHitModel::DefaultCode(ID::IdQxc), QStringLiteral("123456+7"));
    // No sample for these games: the result is an empty text, not an error.
    QCOMPARE(StatsHitModel::DefaultCode(ID::IdSsq), QString());
    QCOMPARE(StatsHitModel::DefaultCode(ID::IdKl8), QString());
  }

  void argumentsOfTheRoute() {
    // The two ways to name a file: the first entry has "b" and "f" but no lines, so its c must
    // stay empty; the second brings its lines with it.
    const HitArguments a = HitArguments::fromVariant(
        Arguments(ID::IdDlt, {QVariantMap{{"b", "0123456789abcdef01234567"}, {"f", "篮子"}},
                              File("选号号码", {"01 02 03 04 05+01 02"})}));
    QCOMPARE(a.game, ID::IdDlt);
    QCOMPARE(a.files.size(), std::size_t(2));
    QCOMPARE(a.files[0].b, QStringLiteral("0123456789abcdef01234567"));
    QVERIFY(a.files[0].c.isEmpty());
    QCOMPARE(a.files[1].c, QStringList{"01 02 03 04 05+01 02"});
    // The tools menu's empty list, and a map without a game.
    QVERIFY(HitArguments::fromVariant(Arguments(ID::IdKl8, {})).files.empty());
    // A missing id yields IdEmpty instead of an exception.
    QCOMPARE(HitArguments::fromVariant(QVariantMap{}).game, ID::IdEmpty);
  }

  void hitReplies() {
    // An integer average reads as a real; null level lists leave the statistics without lists.
    const HitResult r = HitResult::fromMap(Json::parse(
        R"({"h":[517,3,3],"s":{"c":3,"a":174,"t":3,"n":3,"x":517,"v":[{"v":517,"c":1},{"v":3,"c":2}],"h":[0,0,0,2]}})"));
    QCOMPARE(r.h, (std::vector<qint64>{517, 3, 3}));
    QVERIFY(r.s);
    QCOMPARE(r.s->a, 174.0);
    QCOMPARE(r.s->v->size(), std::size_t(2));
    // The statistics object itself is present here; only its two lists are absent, so a reader has
    // to test s, v and h separately.
    const HitResult empty = HitResult::fromMap(
        Json::parse(R"({"h":[],"s":{"c":0,"a":0,"t":0,"n":0,"x":0,"v":null,"h":null}})"));
    QVERIFY(empty.s && !empty.s->v && !empty.s->h);
    // A wrong kind deep inside the reply, such as a text among the hits or as the average, rejects
    // the reply as a whole.
    QVERIFY_THROWS_EXCEPTION(kelto::Error, HitResult::fromMap(Json::parse(R"({"h":["x"]})")));
    QVERIFY_THROWS_EXCEPTION(kelto::Error,
                             HitResult::fromMap(Json::parse(R"({"h":[],"s":{"a":"x"}})")));
  }

  // Feeds replies straight into apply(), so no session or server is needed. The same card takes
  // four replies in a row, which also checks that each one wipes what the last one left.
  void hitCardShowsTheReply() {
    StatsHitModel page;
    page.setArguments(Arguments(ID::IdDlt, {File("a.txt", {"x"})}));
    page.onChangeCode(QStringLiteral("01 02 03 04 05+01 02"));
    page.calc();
    StatsHitDataModel card;
    card.setSource(&page);
    card.setIndex(0);
    // The 5+2 file of the server's own case: 5+2, 3+0 and 3+0.
    Json counts = Json::array();
    // The list is indexed by level and has 518 entries, so that level 517 has a slot. Only slots 3
    // and 517 are above zero, and only those two may become bars.
    for (int i = 0; i <= 517; ++i) counts.push_back(i == 3 ? 2 : (i == 517 ? 1 : 0));
    Json result = Json::parse(
        R"({"h":[517,3,3],"s":{"c":3,"a":174.333,"t":3,"n":3,"x":517,"v":[{"v":517,"c":1},{"v":3,"c":2}]}})");
    result["s"]["h"] = counts;
    card.apply(RpcResult::fromMap(Json::object({{"result", result}})));
    QVERIFY(card.loaded());
    QVERIFY(!card.error());
    // Bars run from the lowest level up (3, then 517), whereas the levels keep the order of "v"
    // (517, then 3).
    QCOMPARE(Labels(card.bars()), (QStringList{"3+0:2", "5+2:1"}));
    QCOMPARE(Labels(card.levels()), (QStringList{"5+2:1", "3+0:2"}));
    // A two-zone game gets no line, and hits() is then empty although the reply held three.
    QVERIFY(!card.lineOffered());
    QVERIFY(card.hits().isEmpty());
    // An error reply shows its message; a reply of comments only leaves the card empty.
    card.apply(Reply(R"({"error":{"code":0,"message":"空白号码"}})"));
    QVERIFY(card.error());
    QCOMPARE(card.errorText(), QStringLiteral("空白号码"));
    // The good reply before this one must not stay visible beside the error.
    QVERIFY(!card.loaded());
    card.apply(
        Reply(R"({"result":{"h":[],"s":{"c":0,"a":0,"t":0,"n":0,"x":0,"v":null,"h":null}}})"));
    // A reply without an error also clears the message of the previous one.
    QVERIFY(!card.error());
    QVERIFY(!card.loaded());
    // A result of the wrong shape is a failed request, not a blank card.
    card.apply(Reply(R"({"result":{"h":"many"}})"));
    QVERIFY(card.error());
    QCOMPARE(card.errorText(), BaseModel::FailedRequestText());
  }

  void hitSwitches() {
    // The bar starts switched off, the table and the line switched on. Each call flips its own
    // switch and emits the shared signal once, hence three signals.
    StatsHitDataModel card;
    QVERIFY(!card.bar());
    QVERIFY(card.table());
    QVERIFY(card.line());
    QSignalSpy spy(&card, &StatsHitDataModel::switchesChanged);
    card.onBarChanged();
    card.onTableChanged();
    card.onLineChanged();
    QVERIFY(card.bar() && !card.table() && !card.line());
    QCOMPARE(spy.count(), 3);
  }

  void verticalReplies() {
    // Hit counts from the highest down, lengths from the shortest up, by numeric value.
    const VerticalResult r = VerticalResult::fromMap(Json::parse(
        R"({"h":[3,3,5,3],"v":{"h":[3,5,3],"c":[2,1,1],"s":{"3":{"10":1,"2":1,"9":4},"10":{"1":1},"5":{"1":1}}}})"));
    // The tally is taken as sent and not checked against the runs, so this sample may hold keys
    // such as 10 that never occur in "h".
    QCOMPARE(r.h, (std::vector<qint64>{3, 3, 5, 3}));
    QCOMPARE(r.v.h, (std::vector<qint64>{3, 5, 3}));
    QCOMPARE(r.v.c, (std::vector<qint64>{2, 1, 1}));
    QStringList order;
    for (const auto& [key, lengths] : r.v.s) {
      QStringList l;
      for (const auto& [length, count] : lengths) l.append(length + u'x' + QString::number(count));
      order.append(key + u'[' + l.join(u' ') + u']');
    }
    // Sorting by text would put "10" before "2" and "9", and "5" before "10"; the expected order
    // shows that the keys are compared as numbers.
    QCOMPARE(order.join(u' '), QStringLiteral("10[1x1] 5[1x1] 3[2x1 9x4 10x1]"));
    // One run value without a length: the two lists are read in step, so unequal sizes are
    // refused.
    QVERIFY_THROWS_EXCEPTION(
        kelto::Error, VerticalResult::fromMap(Json::parse(R"({"h":[],"v":{"h":[1],"c":[]}})")));
    // Everything but the key "x" is valid here, so it is the key that makes the reader throw.
    QVERIFY_THROWS_EXCEPTION(
        kelto::Error,
        VerticalResult::fromMap(Json::parse(R"({"h":[],"v":{"h":[],"c":[],"s":{"x":{}}}})")));
  }

  void verticalScreen() {
    StatsVerticalModel page;
    page.setGame(Index(ID::IdP5));
    QCOMPARE(page.labels(), (QStringList{"万位", "千位", "百位", "十位", "个位"}));
    QCOMPARE(page.flags().size(), qsizetype(5));
    page.files()->addText(QStringLiteral("12345\n11111"));
    page.files()->addText(QStringLiteral("22222"));
    page.onChangeCode(QStringLiteral("12345"));
    // Switches off the second position. This and the draw have to come before calc(), because
    // either change drops the queries already made.
    page.onCheckChanged(1, false);
    page.calc();
    QCOMPARE(page.queries().size(), std::size_t(2));
    // The body holds one flag per position, the draw, the game's index and the lines of the first
    // file, split at the line break.
    const Json body = Json::parse(page.queries()[0].toJson());
    QVERIFY(body["c"] == Json::parse("[true,false,true,true,true]"));
    QVERIFY(body["v"] == Json("12345"));
    QVERIFY(body["i"] == Json(5));
    QVERIFY(body["f"]["c"] == Json::parse(R"(["12345","11111"])"));
    // A chip or a draw change empties the cards.
    const quint64 serial = page.serial();
    page.onCheckChanged(1, true);
    QVERIFY(page.queries().empty());
    QVERIFY(page.serial() != serial);
    // New queries are needed first, otherwise the check after the draw change would pass on an
    // already empty list.
    page.calc();
    page.onChangeCode(QStringLiteral("12346"));
    QVERIFY(page.cards().isEmpty());
    // Cards take the palette colours from 1.
    page.calc();
    StatsVerticalDataModel first;
    first.setSource(&page);
    first.setIndex(0);
    StatsVerticalDataModel second;
    second.setSource(&page);
    second.setIndex(1);
    // The colour depends on the index alone, so neither card has to send anything: index 0 gives
    // colour 1 and index 1 gives colour 2.
    QCOMPARE(first.color(), randomColor(1));
    QCOMPARE(second.color(), randomColor(2));
  }

  // The draw field reports its kept text when it is read, which on a busy machine can come
  // before the page's first layout pass and so before init: the query must use that text.
  void verticalKeptDrawBeforeInit() {
    StatsVerticalModel page;
    page.setGame(Index(ID::Id3d));
    QCOMPARE(page.code(), QString());
    page.onChangeCode(QStringLiteral("296"));
    // init() only announces the code again. If it reset the draw instead, the text reported
    // earlier would be lost and the query would go out without it.
    page.init();
    QCOMPARE(page.code(), QStringLiteral("296"));
    page.files()->addText(QStringLiteral("296"));
    page.calc();
    QCOMPARE(page.queries().size(), std::size_t(1));
    QVERIFY(Json::parse(page.queries()[0].toJson())["v"] == Json("296"));
  }

  void hitScreen() {
    StatsHitModel page;
    page.setArguments(Arguments(ID::Id3d, {}));
    // The sample is a placeholder: the field starts empty, and a query without a draw asks
    // for one.
    QCOMPARE(page.code(), QString());
    QCOMPARE(page.placeholder(), QStringLiteral("123"));
    QSignalSpy asked(&page, &StatsHitModel::message);
    page.files()->addText(QStringLiteral("296"));
    page.calc();
    QVERIFY(page.queries().empty());
    QCOMPARE(asked.size(), 1);
    // Now the other half is missing: a draw but no file, which also gives no query.
    page.files()->clear();
    page.onChangeCode(QStringLiteral("123"));
    page.calc();
    QVERIFY(page.queries().empty());
    page.files()->addText(QStringLiteral("296\n123"));
    page.onChangeCode(QStringLiteral("296"));
    page.calc();
    QCOMPARE(page.queries().size(), std::size_t(1));
    const Json body = Json::parse(page.queries()[0].toJson());
    // Unlike the vertical query, this body carries no position flags. The actual body is printed
    // on failure.
    QVERIFY2(body == Json::parse(R"({"f":{"c":["296","123"]},"v":"296","i":1})"),
             body.dump().c_str());
    QCOMPARE(page.cards().size(), qsizetype(1));
    // "查询" again makes the cards anew: the list differs though the files are the same.
    const QVariantList before = page.cards();
    page.calc();
    QVERIFY(page.cards() != before);
    // Changing the draw removes the cards, so old results do not stand beside a new draw.
    page.onChangeCode(QStringLiteral("297"));
    QVERIFY(page.cards().isEmpty());
  }

  // Failed and undecodable replies show the failure text; a late reply of a replaced card is
  // dropped.
  void cardsAgainstAFakeServer() {
    FakeHttpServer fake;
    DeviceData device;
    device.setServer(fake.base());
    Session session(device);
    // The JSON stops before its last two braces, so the request succeeds with status 200 and only
    // the decoding fails.
    QByteArray body = "{\"result\":{\"h\":[1]";
    int status = 200;
    int delay = 0;
    // The handler captures by reference and reads status, body and delay for each request;
    // assigning to them below changes the next replies without a new handler.
    fake.setHandler([&](const FakeRequest&) {
      return FakeResponse{status, body, "application/json", delay};
    });

    StatsHitModel hit;
    hit.setArguments(Arguments(ID::Id3d, {File("a.txt", {"123"})}));
    hit.onChangeCode(QStringLiteral("123"));
    hit.calc();
    auto cut = cards<StatsHitDataModel>(hit, session);
    QVERIFY(cut[0]->error());
    QCOMPARE(cut[0]->errorText(), BaseModel::FailedRequestText());

    status = 500;
    body = "";
    StatsVerticalModel vertical;
    vertical.setGame(Index(ID::Id3d));
    vertical.files()->addText(QStringLiteral("123"));
    // No draw was entered. The vertical screen builds its queries all the same, so the request
    // does reach the server and meets the 500.
    vertical.calc();
    auto failed = cards<StatsVerticalDataModel>(vertical, session);
    QVERIFY(failed[0]->error());
    QCOMPARE(failed[0]->errorText(), BaseModel::FailedRequestText());

    status = 200;
    // This reply is valid on purpose: a card that failed to drop it would load, and the last
    // checks would notice.
    body = R"({"result":{"h":[1],"v":{"h":[1],"c":[1],"s":{"1":{"1":1}}}}})";
    // Holds the reply back long enough for the draw to change while the request is under way.
    delay = 150;
    vertical.calc();
    // Built by hand because cards() would wait for the reply, and the query has to be replaced
    // before it comes.
    StatsVerticalDataModel late;
    late.setSession(&session);
    late.setSource(&vertical);
    late.setIndex(0);
    late.init();
    QSignalSpy answered(&fake, &FakeHttpServer::answered);
    // Raises the page's serial, so it no longer matches the one the card noted when it sent its
    // query.
    vertical.onChangeCode(QStringLiteral("456"));
    QVERIFY(answered.wait(5000));
    // The signal above speaks only for the server's side; a further request through the same
    // session gives the late reply time to reach the card before the checks.
    QVERIFY(RoundTrip(session));
    QVERIFY(!late.loaded());
    QVERIFY(!late.error());
  }

  void prizeQueryOnTheServer() {
    if (!server_) QSKIP("kelto_server is not built");
    StatsHitModel ssq;
    ssq.setArguments(Arguments(ID::IdSsq, {File("", {"01 04 16 22 26 31+04", "01 04 16 22 26 33+04",
                                                     "01 02 03 04 05 06+08"})}));
    ssq.onChangeCode(QStringLiteral("01 04 16 22 26 31+04"));
    ssq.calc();
    auto s = cards<StatsHitDataModel>(ssq, *session_);
    QVERIFY2(s[0]->loaded(), qPrintable(s[0]->errorText()));
    QVERIFY(!s[0]->lineOffered());
    // The first line equals the draw (6+1), the second misses only 31 (5+1), and the third shares
    // just 01 and 04 (2+0). As numbers these are 262, 261 and 2, so bars go up from 2 and levels
    // down from 262.
    QCOMPARE(Labels(s[0]->bars()), (QStringList{"2+0:1", "5+1:1", "6+1:1"}));
    QCOMPARE(Labels(s[0]->levels()), (QStringList{"6+1:1", "5+1:1", "2+0:1"}));

    // A compound ticket sent from a selection page counts bet by bet: the 36 bets of nine
    // 七乐彩 numbers against 2026122.
    StatsHitModel qlc;
    qlc.setArguments(Arguments(ID::IdQlc, {File("选号号码", {"01 02 03 04 05 06 07 08 09"})}));
    qlc.onChangeCode(QStringLiteral("03 04 05 06 07 11 24+09"));
    qlc.calc();
    auto q = cards<StatsHitDataModel>(qlc, *session_);
    QVERIFY2(q[0]->loaded(), qPrintable(q[0]->errorText()));
    QCOMPARE(q[0]->codeCount(), 36);
    // Of the nine numbers, 03 to 07 match the front, 09 matches the back and 01, 02, 08 match
    // nothing. Bets of seven without 09: 5 with four front hits, 3 with five. Bets with 09: 10
    // with three, 15 with four, 3 with five. Together 36.
    QCOMPARE(Labels(q[0]->bars()), (QStringList{"4+0:5", "5+0:3", "3+1:10", "4+1:15", "5+1:3"}));

    StatsHitModel d3;
    QStringList many;
    // Counts 000 to 999 and then 000 once more: 1001 lines, duplicates included, one more than the
    // vertical card's limit of 1000 for a line.
    for (int i = 0; i < 1001; ++i)
      many.append(QStringLiteral("%1").arg(i % 1000, 3, 10, QChar(u'0')));
    d3.setArguments(
        Arguments(ID::Id3d, {File("a.txt", {"296", "123", "290", "996"}), File("b.txt", many)}));
    d3.onChangeCode(QStringLiteral("296"));
    d3.calc();
    auto d = cards<StatsHitDataModel>(d3, *session_);
    QVERIFY2(d[0]->loaded(), qPrintable(d[0]->errorText()));
    QVERIFY(d[0]->lineOffered());
    QCOMPARE(Doubles(d[0]->hits()), QStringLiteral("3 0 2 2"));
    QCOMPARE(d[0]->min(), qint64(0));
    QCOMPARE(d[0]->max(), qint64(3));
    QCOMPARE(QString::number(d[0]->average(), 'f', 3), QStringLiteral("1.750"));
    QCOMPARE(d[0]->top(), qint64(2));
    QVERIFY(d[1]->loaded());
    QCOMPARE(d[1]->codeCount(), 1001);
    // A long file loses only the line; its bars and levels are still there.
    QVERIFY(!d[1]->lineOffered());
    QVERIFY(!d[1]->bars().isEmpty());
    QVERIFY(!d[1]->levels().isEmpty());

    // An empty draw is not sent: the field asks for one.
    QSignalSpy asked(&d3, &StatsHitModel::message);
    // Blanks alone count as no draw.
    d3.onChangeCode(QStringLiteral("  "));
    d3.calc();
    QVERIFY(d3.queries().empty());
    QCOMPARE(asked.size(), 1);
  }

  void verticalStatisticsOnTheServer() {
    if (!server_) QSKIP("kelto_server is not built");
    StatsVerticalModel page;
    page.setGame(Index(ID::Id3d));
    page.files()->addText(QStringLiteral("296\n123\n290\n996"));
    // Replaces the list, including the text added just before, so the page has exactly these two
    // files and c[1] belongs to the path.
    page.files()->reset(
        Json::parse(R"([{"c":["296","123","290","996"]},{"f":"/no/such/file.txt","c":[]}])"));
    page.onChangeCode(QStringLiteral("296"));
    page.calc();
    auto c = cards<StatsVerticalDataModel>(page, *session_);
    QVERIFY2(c[0]->loaded(), qPrintable(c[0]->errorText()));
    QCOMPARE(Doubles(c[0]->hits()), QStringLiteral("3 0 2 2"));
    QCOMPARE(Runs(*c[0]), QStringLiteral("3(1) 0(1) 2(2)"));
    // Three runs in all: one of length 1 for 3 hits, one of length 2 for 2 hits and one of length
    // 1 for 0 hits.
    QCOMPARE(Tallies(c[0]->tallies()), QStringLiteral("3[1x1] 2[2x1] 0[1x1]"));
    // A file given by its path only.
    QVERIFY(c[1]->error());
    QCOMPARE(c[1]->errorText(), QStringLiteral("空白号码"));

    for (int i = 0; i < 3; ++i) page.onCheckChanged(i, false);
    page.calc();
    auto off = cards<StatsVerticalDataModel>(page, *session_);
    QVERIFY(off[0]->loaded());
    // With all three positions off no line can score, so the four lines form a single run of
    // zeros.
    QCOMPARE(Runs(*off[0]), QStringLiteral("0(4)"));
    QCOMPARE(Tallies(off[0]->tallies()), QStringLiteral("0[4x1]"));
  }
};

// The test class is declared in this source file, so the moc output has to be included after it;
// without that include the Q_OBJECT members would be undefined when linking.
QTEST_MAIN(StatsModelsTest)
#include "stats_models_test.moc"
