// The lucky-number pick, the wheel reduction and the two plain keno controllers against a
// recording loopback server: what goes into the settings box and the requests, where the
// tickets of a reply go, and the options that follow the pick.
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "lib/json.h"
#include "models/selection/kl8_simple_controllers.h"
#include "models/selection/rnd_code_model.h"
#include "models/selection/select_code_kl8_model.h"
#include "models/selection/select_code_model.h"
#include "models/selection/zn_bc_model.h"
#include "services/device_data.h"
#include "services/session.h"
#include "services/storage.h"
#include "services/utils.h"
#include "testing/fake_http_server.h"

using namespace kelto::app;
using kelto::Json;
using kelto::app::testing::FakeHttpServer;
using kelto::app::testing::FakeRequest;
using kelto::app::testing::FakeResponse;

namespace {

// Receives the tickets as a selection page does.
class Sink : public QObject {
  Q_OBJECT
 public:
  // One entry per addDsCode call, so a call with an empty list (one empty batch) can be told from
  // no call at all.
  QList<QStringList> batches;
  // Q_INVOKABLE puts the method into the meta-object, so it can be called by name on a plain
  // QObject.
  Q_INVOKABLE void addDsCode(const QStringList& texts) { batches.append(texts); }
};

Json BodyOf(const FakeRequest& r) { return Json::parse(r.body.toStdString()); }

// Compared as texts: QCOMPARE cannot print a Json.
QString Text(const Json& json) { return QString::fromStdString(json.dump()); }

}  // namespace

// QtTest runs init() and cleanup() around each test function, and around each data row of
// replies(), so no server, session or stored reply carries over from one case to the next.
class ZoneSelectTest : public QObject {
  Q_OBJECT

  std::unique_ptr<FakeHttpServer> server_;
  std::unique_ptr<DeviceData> device_;
  std::unique_ptr<Session> session_;
  std::unique_ptr<Storage> storage_;
  // The handler reads these three at the moment a request arrives. A test sets them before the
  // model asks, and may change them between two requests.
  QByteArray box_;            // what GET /v1/box answers
  QByteArray select_reply_;   // what the pick and reduction routes answer
  QByteArray shrink_ = "{}";  // the option table

  // Matches by prefix and ignores the method: "/v1/box" gives the reads and writes of each key, in
  // the order of the server's list.
  std::vector<FakeRequest> sentTo(const QByteArray& path) const {
    std::vector<FakeRequest> out;
    for (const FakeRequest& r : server_->requests()) {
      if (r.target.startsWith(path)) out.push_back(r);
    }
    return out;
  }

  // The game chooses the box that init() reads, user.co_rnd_ + game, so box_ must be set before
  // this call.
  std::unique_ptr<RndCodeModel> readyPick(int game) {
    auto model = std::make_unique<RndCodeModel>(*session_, *storage_);
    model->setGame(game);
    model->init();
    // On failure QTRY_VERIFY leaves with a plain return, which does not compile in a function that
    // returns a value; the lambda gives it a void one. After a timeout the model is still
    // returned, not ready, and the test is already marked as failed.
    [&] { QTRY_VERIFY(model->ready()); }();
    return model;
  }

 private slots:
  void init() {
    box_.clear();
    select_reply_ = R"({"result":{"c":["01 02 03 04 05+01 02"]}})";
    shrink_ = "{}";
    server_ = std::make_unique<FakeHttpServer>();
    server_->setHandler([this](const FakeRequest& r) {
      if (r.target.startsWith("/v1/box")) {
        // Writes are answered with an empty 200 and not stored: a later GET still gives box_.
        return r.method == "GET" ? FakeResponse{200, box_, "text/plain"} : FakeResponse{200, ""};
      }
      if (r.target.startsWith("/v1/tools/")) return FakeResponse{200, select_reply_};
      if (r.target.startsWith("/v1/cfg/shrink")) return FakeResponse{200, shrink_};
      return FakeResponse{404, ""};
    });
    device_ = std::make_unique<DeviceData>();
    device_->setServer(server_->base());
    session_ = std::make_unique<Session>(*device_);
    storage_ = std::make_unique<Storage>(*session_);
    SeedRnd(11);
  }

  void cleanup() {
    // Torn down in the reverse order of building: the storage is built on the session, the session
    // on the device data. device_ stays until the next init() replaces it, when no session uses it
    // any more.
    storage_.reset();
    session_.reset();
    server_.reset();
  }

  // The empty box is a valid start: kind 0, no text under "na", and a request whose "q" is an
  // empty object.
  void newBoxSendsDefaults() {
    auto model = readyPick(3);
    QCOMPARE(model->kind(), 0);
    QVERIFY(!model->text(QStringLiteral("na")).isValid());
    model->setIssue(2026096);
    Sink sink;
    model->setTarget(&sink);
    QSignalSpy tickets(model.get(), &RndCodeModel::tickets);
    model->request();
    // Checked before the event loop has run again, so pending has to rise inside request() itself
    // and not when the reply comes.
    QCOMPARE(model->pending(), 1);
    QTRY_COMPARE(tickets.count(), 1);
    QCOMPARE(model->pending(), 0);
    const auto sent = sentTo("/v1/tools/code/select");
    QCOMPARE(sent.size(), std::size_t{1});
    // Compared as raw bytes, so the order of the fields counts as well as their values.
    QCOMPARE(QString::fromUtf8(sent[0].body),
             QStringLiteral(R"({"is":2026096,"id":3,"q":{},"t":0,"r":0,"n":1,"f":0})"));
    QCOMPARE(sink.batches, QList<QStringList>{{QStringLiteral("01 02 03 04 05+01 02")}});
    // Nothing was written: the box holds only what the user set.
    QVERIFY(sentTo("/v1/box?key=user.co_rnd_3").size() == 1);
  }

  // The stored "sx" has two flags but flags() must give 12, the rest filled with false; "t" comes
  // back as the kind.
  void storedBoxIsRead() {
    box_ = R"({"t":3,"na":"李四","sx":[false,true]})";
    auto model = readyPick(22);
    QCOMPARE(model->kind(), 3);
    QCOMPARE(model->text(QStringLiteral("na")).toString(), QStringLiteral("李四"));
    const QVariantList sx = model->flags(QStringLiteral("sx"));
    QCOMPARE(sx.size(), 12);
    QCOMPARE(sx[1].toBool(), true);
    QCOMPARE(sx[2].toBool(), false);
    QVERIFY(sentTo("/v1/box")[0].target.endsWith("user.co_rnd_22"));
  }

  // Each input writes the whole box: the flags as a list of 12, texts as they are, the kind.
  void inputsWriteTheWholeBox() {
    auto model = readyPick(3);
    model->setFlag(QStringLiteral("sx"), 0, true);
    model->setFlag(QStringLiteral("sx"), 11, true);
    model->putText(QStringLiteral("na"), QString());
    model->putText(QStringLiteral("na"), QStringLiteral("Vantrel"));
    model->setKind(3);
    model->setKind(9);  // not a kind
    QCOMPARE(model->kind(), 3);
    std::vector<FakeRequest> puts;
    // Six requests: the GET of init(), then one write each for two flags, two texts and
    // setKind(3). setKind(9) must add none. So puts[0] is the read and puts[3] the write of the
    // null QString, which is sent as an empty text.
    [&] { QTRY_VERIFY((puts = sentTo("/v1/box")).size() == 6); }();
    Json sx = Json::array({true});
    for (int i = 0; i < 10; ++i) sx.push_back(false);
    sx.push_back(true);
    const Json last = BodyOf(puts.back());
    QCOMPARE(Text(last), Text(Json({{"sx", sx}, {"na", "Vantrel"}, {"t", 3}})));
    // The writes reach the server in the order they were made.
    QCOMPARE(Text(BodyOf(puts[3]).at("na")), QStringLiteral("\"\""));
    model->request();
    QTRY_VERIFY(sentTo("/v1/tools/code/select").size() == 1);
    // The request carries the same object that was last written, with the kind inside "q" too.
    QCOMPARE(Text(BodyOf(sentTo("/v1/tools/code/select")[0]).at("q")), Text(last));
  }

  // "batches" is the number of addDsCode calls expected, not of tickets; an empty "alert" means
  // that no alert may come.
  void replies_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("batches");
    QTest::addColumn<QString>("alert");
    QTest::newRow("error") << QByteArray(R"({"error":{"code":0,"message":"暂不支持的彩种"}})") << 0
                           << "暂不支持的彩种";
    // A result without "c" is still a success: the page gets one call with an empty list.
    QTest::newRow("no tickets") << QByteArray(R"({"result":{}})") << 1 << "";
    // No usable reply: the press says that it failed.
    QTest::newRow("not an envelope") << QByteArray("[1]") << 0 << "数据获取失败,\n请稍后再重试!";
    QTest::newRow("tickets not texts") << QByteArray(R"({"result":{"c":[1]}})") << 0 << "";
  }
  void replies() {
    QFETCH(QByteArray, reply);
    QFETCH(int, batches);
    QFETCH(QString, alert);
    select_reply_ = reply;
    auto model = readyPick(2);
    Sink sink;
    model->setTarget(&sink);
    QSignalSpy alerts(model.get(), &RndCodeModel::alert);
    model->request();
    // The rows that fail deliver no tickets to wait for, so the end is seen by pending. This works
    // because request() raises it at once; otherwise the wait could pass before the reply.
    QTRY_COMPARE(model->pending(), 0);
    QCOMPARE(sink.batches.size(), batches);
    QCOMPARE(alerts.count(), alert.isEmpty() ? 0 : 1);
    if (!alert.isEmpty()) QCOMPARE(alerts[0][0].toString(), alert);
  }

  // A reply that comes after the panel went still reaches the page.
  void replyOutlivesThePanel() {
    select_reply_ = R"({"result":{"c":["a","b"]}})";
    Sink sink;
    {
      // The inner scope destroys the model before the event loop runs again, so the reply can only
      // be handled after it has gone. The sink lies outside and lives on.
      auto model = readyPick(3);
      model->setTarget(&sink);
      model->request();
    }
    QTRY_COMPARE(sink.batches.size(), 1);
    QCOMPARE(sink.batches[0], (QStringList{"a", "b"}));
  }

  void wheelOptionsFollowThePick() {
    // Keno pick 5 shares the keys: 7~5 and 4~2 are not for 大乐透.
    shrink_ = R"({"5~8":["7~5","5~4","4~4","4~2"],"5~7":["5~4"],"5~9":["6~5"],"6~7":["6~5"]})";
    // The tables in numbers: for k = 5, "5~8" keeps 5~4 and 4~4, since 7 > 5 and 2 < 3. "5~9" has
    // only 6~5 and so keeps nothing, which is why the supported range ends at 8. "6~7" belongs to
    // the other family.
    SelectCodeModel dlt(*session_, *storage_, ID::IdDlt);
    ZnBcModel wheel(*session_);
    wheel.setSelection(&dlt);
    QVERIFY(!wheel.loaded());
    QCOMPARE(wheel.unsupportedText(), QString());
    wheel.init();
    QTRY_VERIFY(wheel.loaded());
    QCOMPARE(wheel.family(), 5);
    QVERIFY(wheel.options().isEmpty());
    QCOMPARE(wheel.unsupportedText(), QStringLiteral("旋转矩阵支持 7–8 个前区号码，当前 0 个"));
    QSignalSpy changes(&wheel, &ZnBcModel::changed);
    // The first argument is the number and the second its index from 0, so number 8 has index 7.
    for (int i = 0; i < 8; ++i) dlt.onChangedRed(i + 1, i, true);
    QVERIFY(changes.count() > 0);
    QCOMPARE(wheel.key(), QStringLiteral("5~8"));
    QCOMPARE(wheel.options(), (QStringList{"中5保4", "中4保4"}));
    QCOMPARE(wheel.selected(), 0);
    wheel.select(1);
    QCOMPARE(wheel.selected(), 1);
    // Seven numbers remain and "5~7" has a single option. The old selection 1 would lie past its
    // end, so it must go back to 0.
    dlt.onChangedRed(8, 7, false);
    QCOMPARE(wheel.options(), QStringList{"中5保4"});
    QCOMPARE(wheel.selected(), 0);
    dlt.onChangedRed(7, 6, false);
    QVERIFY(wheel.options().isEmpty());
    QCOMPARE(wheel.unsupportedText(), QStringLiteral("旋转矩阵支持 7–8 个前区号码，当前 6 个"));
    // Adds 7, 8 and 9 to the six left. The key "5~9" is in the table, but its one entry was
    // filtered out, so being listed is not enough to be offered.
    for (int i = 6; i < 9; ++i) dlt.onChangedRed(i + 1, i, true);
    QCOMPARE(wheel.key(), QStringLiteral("5~9"));
    QVERIFY(wheel.options().isEmpty());

    SelectCodeModel ssq(*session_, *storage_, ID::IdSsq);
    wheel.setSelection(&ssq);
    QCOMPARE(wheel.family(), 6);
    QCOMPARE(wheel.unsupportedText(), QStringLiteral("旋转矩阵支持 7–7 个红球，当前 0 个"));
    for (int i = 0; i < 7; ++i) ssq.onChangedRed(i + 1, i, true);
    QCOMPARE(wheel.options(), QStringList{"中6保5"});

    // A list without the pick's tables, or none at all.
    wheel.setSelection(&dlt);
    // Leaves seven numbers, for which the old table still offers 中5保4. That makes the empty
    // options below a sign that the new table has arrived; loaded() was already true.
    dlt.onChangedRed(9, 8, false);
    dlt.onChangedRed(8, 7, false);
    shrink_ = R"({"5~6":["4~4"],"5~8":["4~4"]})";
    wheel.init();
    QTRY_VERIFY(wheel.options().isEmpty());
    // The new table has 6 and 8 but not 7. A range "6–8" would seem to include the current 7, so
    // the text says that data is missing instead.
    QCOMPARE(wheel.unsupportedText(), QStringLiteral("旋转矩阵数据缺失"));
    wheel.setTable({});
    QCOMPARE(wheel.unsupportedText(), QStringLiteral("旋转矩阵数据缺失"));
  }

  void wheelRequests() {
    shrink_ = R"({"5~8":["5~4"],"5~4":["5~4"],"10~12":["6~5"]})";
    select_reply_ = R"({"result":{"c":["01 02 03 04 05+01 02","01 02 03 04 06+01 02"]}})";
    SelectCodeModel dlt(*session_, *storage_, ID::IdDlt);
    ZnBcModel wheel(*session_);
    wheel.setSelection(&dlt);
    wheel.init();
    QTRY_VERIFY(wheel.loaded());
    QSignalSpy alerts(&wheel, &ZnBcModel::alert);

    // Listed, but fewer front numbers than a bet holds: refused here, nothing sent.
    for (int i = 0; i < 4; ++i) dlt.onChangedRed(i + 1, i, true);
    QCOMPARE(wheel.options().size(), 1);
    wheel.request();
    // Checked without waiting: the refusal comes from within request(). That nothing was sent
    // shows further down, where the next request is the only one on the route.
    QCOMPARE(alerts.count(), 1);
    // The count 4 has a table but is below k = 5, so the range named starts at 8.
    QCOMPARE(alerts[0][0].toString(), QStringLiteral("旋转矩阵支持 8–8 个前区号码，当前 4 个"));

    for (int i = 4; i < 8; ++i) dlt.onChangedRed(i + 1, i, true);
    dlt.onChangedBlue(1, 0, true);
    wheel.request();
    // Two tickets in the reply become two lines of the selection, which shows that they went to
    // the model that was set.
    QTRY_COMPARE(dlt.lines().length(), 2);
    auto sent = sentTo("/v1/tools/code/shrink/fs");
    QCOMPARE(sent.size(), std::size_t{1});
    // "c" joins the front and back numbers with "+", and "h" is the selected option 5~4 split into
    // n and x. The keno request below has no "+" part and adds the pick as "f".
    QCOMPARE(QString::fromUtf8(sent[0].body),
             QStringLiteral(R"({"c":"01 02 03 04 05 06 07 08+01","i":3,"h":{"n":5,"x":4}})"));

    // Declared after wheel, so destroyed before it while still selected; wheel holds its selection
    // in a QPointer, which becomes null then.
    SelectCodeKl8Model kl8(*session_, *storage_);
    kl8.changeBuyType(10);
    wheel.setSelection(&kl8);
    QCOMPARE(wheel.unsupportedText(), QStringLiteral("旋转矩阵支持 12–12 个号码，当前 0 个"));
    for (int i = 0; i < 12; ++i) kl8.onChangedRed(i + 1, i, true);
    // This table has no "x" keys, so keno uses the plain key, 10 for the pick and 12 for the
    // count.
    QCOMPARE(wheel.key(), QStringLiteral("10~12"));
    select_reply_ = R"({"error":{"code":0,"message":"旋转矩阵数据缺失"}})";
    wheel.request();
    // The count is 2 because the refusal above was the first alert. The server's own message is
    // shown, and no line is added.
    QTRY_COMPARE(alerts.count(), 2);
    QCOMPARE(alerts[1][0].toString(), QStringLiteral("旋转矩阵数据缺失"));
    QCOMPARE(kl8.lines().length(), 0);
    sent = sentTo("/v1/tools/code/shrink/fs");
    QCOMPARE(QString::fromUtf8(sent.back().body),
             QStringLiteral(
                 R"({"c":"01 02 03 04 05 06 07 08 09 10 11 12","i":22,"h":{"n":6,"x":5},"f":10})"));
  }

  // A list with keno keys of its own ("x6~8") gives each page exactly its guarantees.
  void kenoKeysOfTheirOwn() {
    // Keno is expected to offer "x6~8" unfiltered, 7~6 and 3~2 included, which the limits n ≤ 6
    // and x ≥ 3 would drop.
    shrink_ = R"({"6~8":["6~5","5~5"],"x6~8":["7~6","6~5","5~5","3~2"],"x6~9":["7~6"]})";
    SelectCodeModel ssq(*session_, *storage_, ID::IdSsq);
    ZnBcModel wheel(*session_);
    wheel.setSelection(&ssq);
    wheel.init();
    QTRY_VERIFY(wheel.loaded());
    for (int i = 0; i < 8; ++i) ssq.onChangedRed(i + 1, i, true);
    QCOMPARE(wheel.key(), QStringLiteral("6~8"));
    QCOMPARE(wheel.options(), (QStringList{"中6保5", "中5保5"}));
    ssq.onChangedRed(9, 8, true);
    // Nine numbers have a table only under "x6~9", which must not widen the range of the two-zone
    // page: it stays 8–8, while keno gets 8–9.
    QCOMPARE(wheel.unsupportedText(), QStringLiteral("旋转矩阵支持 8–8 个红球，当前 9 个"));

    SelectCodeKl8Model kl8(*session_, *storage_);
    kl8.changeBuyType(6);
    wheel.setSelection(&kl8);
    QCOMPARE(wheel.unsupportedText(), QStringLiteral("旋转矩阵支持 8–9 个号码，当前 0 个"));
    for (int i = 0; i < 8; ++i) kl8.onChangedRed(i + 1, i, true);
    QCOMPARE(wheel.key(), QStringLiteral("x6~8"));
    QCOMPARE(wheel.options(), (QStringList{"中7保6", "中6保5", "中5保5", "中3保2"}));
  }

  void missingTableSupportsNothing() {
    // Valid JSON, but not a table. loaded() must still become true, or the page could not tell a
    // failed load from one under way.
    shrink_ = "null";
    SelectCodeModel dlt(*session_, *storage_, ID::IdDlt);
    ZnBcModel wheel(*session_);
    wheel.setSelection(&dlt);
    wheel.init();
    QTRY_VERIFY(wheel.loaded());
    for (int i = 0; i < 8; ++i) dlt.onChangedRed(i + 1, i, true);
    QVERIFY(wheel.options().isEmpty());
  }

  void plainPadKeepsTheLatestTaps() {
    Kl8SimpleCodeController pad(nullptr, 20);
    QSignalSpy reports(&pad, &Kl8SimpleCodeController::numbersChanged);
    // One tap more than the limit of 20: the 21st drops the oldest number, 1, and leaves 2 to 21.
    for (int n = 1; n <= 21; ++n) pad.onClick(n);
    QCOMPARE(pad.order().size(), std::size_t{20});
    QVERIFY(!pad.checked(1));
    QVERIFY(pad.checked(2) && pad.checked(21));
    QCOMPARE(reports.last()[0].toList().first().toInt(), 2);
    QCOMPARE(reports.last()[0].toList().last().toInt(), 21);
    // Untapping one in the middle keeps the others in their order.
    pad.onClick(10);
    QVERIFY(!pad.checked(10));
    QCOMPARE(pad.order().size(), std::size_t{19});
    // The order began with 2, so 10 stood at index 8; after its removal 11 moves up into that
    // place.
    QCOMPARE(pad.order()[8], 11);
    pad.onClick(0);
    pad.onClick(81);
    // 21 taps and one untap make 22 reports. The tap that dropped 1 and added 21 reported once,
    // and 0 and 81, outside 1 to 80, reported nothing.
    QCOMPARE(reports.count(), 22);
    pad.clear();
    QVERIFY(reports.last()[0].toList().isEmpty());
    QCOMPARE(pad.flags().count(true), 0);

    Kl8SimpleCodeController second(nullptr, 19);
    // Taps 21 numbers downwards with a limit of 19, so the first two, 80 and 79, go. It is the
    // order of tapping that decides, not the size of the number.
    for (int n = 80; n >= 60; --n) second.onClick(n);
    QCOMPARE(second.order().front(), 78);
  }

  void omissionPadCounts() {
    Kl8SimpleOmitCodeController pad(nullptr, session_.get());
    QCOMPARE(pad.pick(), 6);
    QCOMPARE(pad.randomCount(), 7);
    QCOMPARE(pad.redBuy(), 0);
    QCOMPARE(pad.rndChoices().size(), 27);
    // The bets are the ways to choose 6 of the n checked numbers: none for 5, 1 for 6, and 210 for
    // 10.
    for (int i = 0; i < 5; ++i) pad.onChangedRed(i + 1, i, true);
    QCOMPARE(pad.bets(), QStringLiteral("0"));
    pad.onChangedRed(6, 5, true);
    QCOMPARE(pad.bets(), QStringLiteral("1"));
    for (int i = 6; i < 10; ++i) pad.onChangedRed(i + 1, i, true);
    QCOMPARE(pad.bets(), QStringLiteral("210"));
    // Changing the pick keeps the ten checked numbers; only the size of a bet changes.
    pad.changeBuyType(0);
    QCOMPARE(pad.pick(), 1);
    QCOMPARE(pad.redBuy(), 10);
    // The random numbers replace the ten checked before, giving 27 and not 37, and the layout's
    // own count must agree.
    pad.changeRandomRed(27);
    QCOMPARE(pad.redBuy(), 27);
    QCOMPARE(pad.layout().redChecked(), 27);
    QCOMPARE(pad.randomCount(), 27);
    // Zero is not taken as a request to clear: the count stays at 27, and only cleanRed() brings
    // it to 0.
    pad.changeRandomRed(0);
    QCOMPARE(pad.redBuy(), 27);
    pad.cleanRed();
    QCOMPARE(pad.redBuy(), 0);
    QCOMPARE(pad.omitKeys(), QStringList{"qq"});
  }
};

// A QCoreApplication is enough, as no test opens a window. The .moc include below is needed
// because classes with Q_OBJECT are defined in this .cpp.
QTEST_GUILESS_MAIN(ZoneSelectTest)
#include "zone_select_test.moc"
