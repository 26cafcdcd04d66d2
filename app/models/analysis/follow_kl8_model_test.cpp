// The keno tools' screen models against a recording loopback server: the follow-up and pair
// counts (their records, requests, orders and failures) and the wheel (its guarantees, its
// checks before sending, the request and the kept numbers).
#include "models/analysis/follow_kl8_model.h"

#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <memory>

#include "lib/error.h"
#include "lib/json.h"
#include "models/analysis/fs_shrink_kl8_model.h"
#include "services/device_data.h"
#include "services/session.h"
#include "services/storage.h"
#include "testing/await.h"
#include "testing/fake_http_server.h"
#include "wire/tool_records.h"

using namespace kelto::app;
using kelto::DumpJson;
using kelto::Json;
using kelto::app::testing::FakeHttpServer;
using kelto::app::testing::FakeRequest;
using kelto::app::testing::FakeResponse;
using kelto::app::testing::RoundTrip;

namespace {

// The text expected whenever a reply is missing or cannot be read; an error reply shows its own
// message instead.
const QString kFailed = QStringLiteral("数据获取失败,\n请稍后再重试!");

// The body holds the result member alone, without an id or a protocol version.
QByteArray Envelope(const Json& result) {
  return QByteArray::fromStdString(DumpJson({{"result", result}}));
}

// replyRecords() expects only i and c to be written back, so v doubles as a member that the
// records must drop.
Json Draw(qint64 issue, const char* code) { return Json{{"i", issue}, {"c", code}, {"v", ""}}; }

// A follow-up reply: 57 with two pairs, 12 with one, 03 with none (null), and rows the screen
// must skip: a number outside 01 … 80 and a repeated number.
Json FollowReply() {
  // The chosen number 01 is in draw a, and the numbers 57 and 12 that follow it are in draw b.
  const Json pair = {{"a", Draw(2026001, "01 02 03")}, {"b", Draw(2026002, "57 12 40")}};
  return Json::array({{{"c", "12"}, {"v", Json::array({pair})}},
                      {{"c", "57"}, {"v", Json::array({pair, pair})}},
                      {{"c", "03"}, {"v", nullptr}},
                      {{"c", "81"}, {"v", Json::array({pair, pair, pair})}},
                      {{"c", "00"}, {"v", Json::array({pair, pair, pair})}},
                      {{"c", "57"}, {"v", Json::array({pair, pair, pair})}}});
}

QStringList Column(const QVariantList& rows, const char* key) {
  QStringList out;
  for (const QVariant& r : rows) out.append(r.toMap().value(QString::fromLatin1(key)).toString());
  return out;
}

}  // namespace

// Qt Test calls init() and cleanup() around each test function and each data row, so no requests,
// handlers or kept picks carry over. The tests hand session_ to their models, which ties them to
// the fake server started for that run.
class FollowKl8ModelTest : public QObject {
  Q_OBJECT

 private:
  // Declared in order of dependence: the device needs the server's address, the session the device
  // and the storage the session.
  std::unique_ptr<FakeHttpServer> server_;
  std::unique_ptr<DeviceData> device_;
  std::unique_ptr<Session> session_;
  std::unique_ptr<Storage> storage_;

  // One text per request with method, target and body, so a single comparison covers the route,
  // the range and the JSON.
  QStringList sent() const {
    QStringList out;
    for (const FakeRequest& r : server_->requests()) {
      out << QString::fromUtf8(r.method + ' ' + r.target + ' ' + r.body);
    }
    return out;
  }

  // The handler owns a copy of the body and gives it to each later request, whatever its route,
  // until another handler is set.
  void answer(const QByteArray& body) {
    server_->setHandler([body](const FakeRequest&) { return FakeResponse{200, body}; });
  }

 private slots:
  void init() {
    server_ = std::make_unique<FakeHttpServer>();
    device_ = std::make_unique<DeviceData>();
    device_->setServer(server_->base());
    session_ = std::make_unique<Session>(*device_);
    storage_ = std::make_unique<Storage>(*session_);
  }

  // Users go before what they use: the storage before its session, the session before the server.
  // The device stays until the next init() replaces it, when no session refers to it any more.
  void cleanup() {
    storage_.reset();
    session_.reset();
    server_.reset();
  }

  void replyRecords() {
    using kl8::follow::Follow;
    // Row 1 of the reply is the first 57, the one with two pairs.
    const Follow f = Follow::fromMap(FollowReply()[1]);
    QCOMPARE(f.c, QStringLiteral("57"));
    QCOMPARE(f.v.size(), std::size_t{2});
    QCOMPARE(f.v[0].a.i, 2026001);
    QCOMPARE(f.v[0].b.c, QStringLiteral("57 12 40"));
    // A null list is read as an empty one; the same holds further down for a row that has no v at
    // all.
    QCOMPARE(Follow::fromMap(FollowReply()[2]).v.size(), std::size_t{0});
    QCOMPARE(QString::fromStdString(Follow::fromMap(FollowReply()[0]).toJson()),
             QStringLiteral(R"({"c":"12","v":[{"a":{"i":2026001,"c":"01 02 03"},)"
                            R"("b":{"i":2026002,"c":"57 12 40"}}]})"));
    const kl8::hmsk::HmSk h =
        kl8::hmsk::HmSk::fromMap(Json{{"c", "07"}, {"v", Json::array({Draw(5, "07 09")})}});
    QCOMPARE(QString::fromStdString(h.toJson()),
             QStringLiteral(R"({"c":"07","v":[{"i":5,"c":"07 09"}]})"));
    QCOMPARE(kl8::hmsk::HmSk::fromMap(Json{{"c", "07"}}).v.size(), std::size_t{0});
    // Wrongly typed members must throw rather than fall back to a default, because the models turn
    // this exception into their failure text.
    QVERIFY_THROWS_EXCEPTION(kelto::Error, Follow::fromMap(Json{{"c", 7}}));
    QVERIFY_THROWS_EXCEPTION(kelto::Error, Follow::fromMap(Json{{"c", "07"}, {"v", {{{"a", 1}}}}}));
    QVERIFY_THROWS_EXCEPTION(kelto::Error, kl8::hmsk::HmSk::fromMap(Json{{"c", "07"}, {"v", "x"}}));
  }

  void sortOrders_data() {
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("numbers");
    // The rows are 7:0, 5:3, 9:8 and 2:3. Descending puts 9 first and 7 last; 5 and 2 tie at 3 and
    // stand in the wrong order in the input, so the tie rule has to swap them.
    QTest::newRow("count descending, ties by number") << 0 << "9 2 5 7";
    QTest::newRow("count ascending, ties by number") << 1 << "7 2 5 9";
    QTest::newRow("number") << 2 << "2 5 7 9";
  }
  void sortOrders() {
    QFETCH(int, order);
    QFETCH(QString, numbers);
    std::vector<FollowCountModel::Row> rows{{7, 0}, {5, 3}, {9, 8}, {2, 3}};
    FollowCountModel::Sort(rows, order);
    QStringList out;
    for (const auto& r : rows) out << QString::number(r.number);
    QCOMPARE(out.join(u' '), numbers);
  }

  // The second 5 is a repeat, 0, 81 and -1 are out of range and "x" is no number. The rest stays
  // in picking order, 5, 80, 1, not sorted.
  void chosenNumbers() {
    const std::vector<int> chosen =
        FollowCountModel::Chosen({5, 0, 81, -1, 5, 80, 1, QStringLiteral("x")});
    QCOMPARE(chosen, (std::vector<int>{5, 80, 1}));
  }

  // One model goes through refusals, a reply, the three orders and a changed flag; the steps build
  // on one another, so their order matters.
  void followQuery() {
    FollowKl8Model model(nullptr, session_.get());
    QSignalSpy messages(&model, &FollowKl8Model::message);
    // An empty choice and one that becomes empty after filtering are refused alike: a message, but
    // no request and no busy state.
    model.query({}, QStringLiteral("by=0&limit=300"));
    model.query({0, 81}, QStringLiteral("by=0&limit=300"));
    QCOMPARE(messages.count(), 2);
    QCOMPARE(messages[0][0].toString(), QStringLiteral("至少选一个号码进行分析"));
    QVERIFY(server_->requests().empty());
    QVERIFY(!model.busy());

    answer(Envelope(FollowReply()));
    // 81 is filtered out, so the body carries only 1. The reply comes through the event loop,
    // which is why the model is still busy right after the call.
    model.query({1, 81}, QStringLiteral("by=0&limit=300"));
    QVERIFY(model.busy());
    QTRY_VERIFY(!model.busy());
    QCOMPARE(
        sent(),
        QStringList{QStringLiteral(
            R"(POST /v1/tools/code/follow/kl8?by=0&limit=300&id=22 {"v":[1],"i":22,"d":true})")});
    // Of six reply rows, 81, 00 and the second 57 are skipped, so 57 counts 2 and not 3. That
    // makes 2 the largest count, and 12 with one pair gets 0.5.
    QCOMPARE(Column(model.rows(), "c"), (QStringList{"57", "12", "03"}));
    QCOMPARE(Column(model.rows(), "n"), (QStringList{"2", "1", "0"}));
    QCOMPARE(Column(model.rows(), "value"), (QStringList{"1", "0.5", "0"}));
    QCOMPARE(model.title(57), QStringLiteral("57 跟随 01 出现 2 次"));
    QCOMPARE(model.terms(), QStringList{"01"});
    const QVariantMap first = model.pairs(57).at(0).toMap();
    QCOMPARE(first.value("ai").toLongLong(), 2026001);
    QCOMPARE(first.value("bc").toString(), QStringLiteral("57 12 40"));
    QVERIFY(model.pairs(81).isEmpty());
    // Still the two refusals: a good reply sends no message.
    QVERIFY(messages.count() == 2);

    // For this reply, ascending by count and by number give the same sequence, so it is
    // sortIndex() that shows the second step took effect.
    model.cycleSort();
    QCOMPARE(Column(model.rows(), "c"), (QStringList{"03", "12", "57"}));
    model.cycleSort();
    QCOMPARE(model.sortIndex(), 2);
    QCOMPARE(Column(model.rows(), "c"), (QStringList{"03", "12", "57"}));
    model.cycleSort();
    QCOMPARE(Column(model.rows(), "c"), (QStringList{"57", "12", "03"}));

    // The flag goes with the next query; the title names the numbers sorted by value.
    model.setFollow(false);
    // The request keeps the picking order 30, 2, while the title sorts its own copy to 02 30. An
    // empty range leaves just the id in the target.
    model.query({30, 2}, QString());
    QTRY_VERIFY(!model.busy());
    QCOMPARE(
        sent().last(),
        QStringLiteral(R"(POST /v1/tools/code/follow/kl8?id=22 {"v":[30,2],"i":22,"d":false})"));
    QCOMPARE(model.title(12), QStringLiteral("12 跟随 02 30 出现 1 次"));
  }

  // With each count at 0 the largest is held at 1, so the values are 0 divided by 1 and not 0
  // divided by 0.
  void noPairAtAll() {
    FollowKl8Model model(nullptr, session_.get());
    answer(Envelope(
        Json::array({{{"c", "01"}, {"v", nullptr}}, {{"c", "02"}, {"v", Json::array()}}})));
    model.query({5}, QString());
    QTRY_VERIFY(!model.busy());
    QCOMPARE(model.largest(), 1);
    QCOMPARE(Column(model.rows(), "value"), (QStringList{"0", "0"}));
  }

  // Each failure ends the busy state with its text; the rows of the last good reply stay.
  void failures_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");
    // The error has code 0 and still counts as an error; its message reaches the user unchanged.
    QTest::newRow("error reply")
        << 200 << QByteArray(R"({"error":{"code":0,"message":"查询内容为空，请调整查询条件"}})")
        << QStringLiteral("查询内容为空，请调整查询条件");
    QTest::newRow("not json") << 200 << QByteArray("<html>") << kFailed;
    QTest::newRow("result not a list") << 200 << QByteArray(R"({"result":{"c":"01"}})") << kFailed;
    QTest::newRow("bad row") << 200 << QByteArray(R"({"result":[{"c":1,"v":[]}]})") << kFailed;
    // Status 0 is never sent. It tells failures() to aim the device at a loopback port where no
    // server is expected.
    QTest::newRow("no reply") << 0 << QByteArray() << kFailed;
  }
  void failures() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, text);
    // One model is enough here, since the failure handling sits in the shared
    // FollowCountModel::query().
    HmSkKl8Model model(nullptr, session_.get());
    // A good reply comes first, so that there is a row which the failure must not remove.
    answer(Envelope(Json::array({{{"c", "02"}, {"v", Json::array({Draw(1, "02 07")})}}})));
    model.query({7}, QString());
    QTRY_VERIFY(!model.busy());
    QCOMPARE(model.rows().size(), 1);

    // Created after the good query, so it counts only what the failing one reports.
    QSignalSpy messages(&model, &HmSkKl8Model::message);
    if (status == 0) {
      // The session was built on this device, so its next request goes to the new address.
      device_->setServer(QStringLiteral("http://127.0.0.1:1"));
    } else {
      answer(body);
    }
    model.query({7}, QString());
    QTRY_VERIFY(!model.busy());
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages[0][0].toString(), text);
    QVERIFY(model.error());
    QCOMPARE(model.rows().size(), 1);
  }

  void pairCounts() {
    HmSkKl8Model model(nullptr, session_.get());
    QSignalSpy messages(&model, &HmSkKl8Model::message);
    answer(Envelope(
        Json::array({{{"c", "78"}, {"v", Json::array({Draw(9, "07 78"), Draw(8, "07 78 03")})}},
                     {{"c", "18"}, {"v", Json::array({Draw(9, "07 18")})}}})));
    // An empty choice is sent here because needsNumbers() is false; the follow-up model refuses
    // the same call.
    model.query({}, QStringLiteral("by=0&limit=30"));
    QTRY_VERIFY(!model.busy());
    QCOMPARE(sent(),
             QStringList{QStringLiteral(
                 R"(POST /v1/tools/code/hmsk/kl8?by=0&limit=30&id=22 {"v":[],"i":22,"d":false})")});
    QCOMPARE(messages.count(), 0);
    QCOMPARE(model.title(78), QStringLiteral("78 VS"));

    model.query({7, 3}, QString());
    QTRY_VERIFY(!model.busy());
    QCOMPARE(model.title(78), QStringLiteral("78 VS 07 03"));
    // The number of the opened row comes after the queried ones, which keep their picking order.
    QCOMPARE(model.terms(78), (QStringList{"07", "03", "78"}));
    QCOMPARE(model.draws(78).at(1).toMap().value("c").toString(), QStringLiteral("07 78 03"));
    // 78 has two draws and 18 has one, so the default order, count descending, puts 78 first.
    QCOMPARE(Column(model.rows(), "c"), (QStringList{"78", "18"}));
  }

  // A reply that comes after a newer query was sent is dropped.
  void latestReplyOnly() {
    HmSkKl8Model model(nullptr, session_.get());
    server_->setHandler([](const FakeRequest& r) {
      // The first query is known by its list [1] and its answer is held back, so the reply to the
      // second query overtakes it.
      const bool slow = r.body.contains("[1]");
      const Json rows = Json::array({{{"c", slow ? "11" : "22"}, {"v", Json::array()}}});
      return FakeResponse{200, Envelope(rows), "application/json", slow ? 300 : 0};
    });
    model.query({1}, QString());
    model.query({2}, QString());
    QTRY_COMPARE(server_->requests().size(), std::size_t{2});
    QTRY_VERIFY(!model.busy());
    QTRY_COMPARE_WITH_TIMEOUT(server_->answeredCount(), 2, 5000);  // the late reply too
    // An answer the server has counted may not have reached the model yet. One more exchange over
    // the session gives the late reply time to arrive before the rows are compared.
    QVERIFY(RoundTrip(*session_));
    QCOMPARE(Column(model.rows(), "c"), QStringList{"22"});
  }

  void wheelOptions_data() {
    QTest::addColumn<bool>("random");
    QTest::addColumn<int>("pick");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("options");
    // The random method offers each guarantee below the smaller of pick and count. For 5 of 8 that
    // is 4 down to 1, for 5 of 3 it is 2 and 1, and nothing is left once either is 1.
    QTest::newRow("random 5 of 8") << true << 5 << 8 << "5~4 5~3 5~2 5~1";
    QTest::newRow("random, fewer chosen than the pick") << true << 5 << 3 << "5~2 5~1";
    QTest::newRow("random pick 1") << true << 1 << 5 << "";
    QTest::newRow("one number") << true << 5 << 1 << "";
    // The table method looks up pick~count and keeps the order of the list: 5~8 is there, while
    // 5~9 is not and yields no option.
    QTest::newRow("table listed") << false << 5 << 8 << "5~3 5~4";
    QTest::newRow("table not listed") << false << 5 << 9 << "";
    // The list has both 6~8 and x6~8; the x key must win, which gives 7~6 and 3~2 instead of 6~5.
    QTest::newRow("keno's own key") << false << 6 << 8 << "7~6 3~2";
  }
  void wheelOptions() {
    QFETCH(bool, random);
    QFETCH(int, pick);
    QFETCH(int, count);
    QFETCH(QString, options);
    // A list shared with the two-zone games (5~8), and one with keno's own keys (x6~8).
    const ShrinkList shared{{QStringLiteral("5~8"), {RangeInt{5, 3}, RangeInt{5, 4}}}};
    const ShrinkList own{{QStringLiteral("6~8"), {RangeInt{6, 5}}},
                         {QStringLiteral("x6~8"), {RangeInt{7, 6}, RangeInt{3, 2}}}};
    QStringList out;
    for (const RangeInt& r :
         FsShrinkKl8Model::Options(random, pick, count, pick == 6 ? own : shared)) {
      out << r.text();
    }
    QCOMPARE(out.join(u' '), options);
  }

  void wheelRequest() {
    QByteArray stored;
    // Plays three services: the wheel list, the box that keeps the picks, and the reduction for
    // other routes. The box returns what was last written and starts empty, so init() finds no
    // earlier picks.
    server_->setHandler([&stored](const FakeRequest& r) {
      if (r.target.startsWith("/v1/cfg/shrink")) return FakeResponse{200, R"({"6~33":["6-5"]})"};
      if (r.target.startsWith("/v1/box")) {
        if (r.method == "PUT") stored = r.body;
        return FakeResponse{200, r.method == "PUT" ? QByteArray() : stored};
      }
      return FakeResponse{200, R"({"jsonrpc":"2.0","id":null,"result":"k1"})"};
    });
    FsShrinkKl8Model model(nullptr, session_.get(), storage_.get());
    QSignalSpy messages(&model, &FsShrinkKl8Model::message);
    QSignalSpy reduced(&model, &FsShrinkKl8Model::reduced);
    QSignalSpy changed(&model, &FsShrinkKl8Model::changed);
    model.init();
    QTRY_COMPARE(server_->requests().size(), std::size_t{2});
    // A request counted is not yet a reply applied: the wheel list is in once the model says so.
    QTRY_VERIFY(!changed.isEmpty());

    model.request(QString());
    // takeFirst() also removes the message, so the isEmpty() check further down can prove that no
    // other one came.
    QCOMPARE(messages.takeFirst()[0].toString(), QStringLiteral("⚠ 至少选择一个号码"));

    QVariantList flags(80, false);
    // 33 numbers at pick 6 make 1,107,568 tickets, too many for the random method. The same count
    // matches the key 6~33 in the served list, which the table method needs.
    for (int i = 0; i < 33; ++i) flags[i] = true;
    model.setPad(6, flags);
    QCOMPARE(model.options().first(), QStringLiteral("中6保5"));
    model.request(QString());
    QCOMPARE(messages.takeFirst()[0].toString(),
             QStringLiteral("⚠ 原单总注数过大，计算时间太久，暂不支持"));

    // The table method has no such limit; the list arrived before the pad changed (above).
    model.setRandom(false);
    // The served list holds the single entry 6-5 for 6~33, so one option is left.
    QCOMPARE(model.options(), QStringList{"中6保5"});
    server_->clear();
    model.request(QStringLiteral("b1"));
    QVERIFY(model.busy());
    QTRY_COMPARE(reduced.count(), 1);
    QVERIFY(!model.busy());
    // Found by its route: the pad's save timer may run out meanwhile and write the picks.
    const auto shrink =
        std::find_if(server_->requests().begin(), server_->requests().end(),
                     [](const FakeRequest& r) { return r.target == "/v1/tools/code/shrink"; });
    QVERIFY(shrink != server_->requests().end());
    // Parsed rather than compared as text, so the order of the members does not matter. h carries
    // the 6 and 5 of the chosen option, and b is the text given to request().
    const Json body = Json::parse(shrink->body.toStdString());
    QVERIFY(body["h"] == (Json{{"n", 6}, {"x", 5}}));
    QVERIFY(body["b"] == Json("b1"));
    QVERIFY(body["c"] == Json(false));
    QVERIFY(body["i"] == Json(22));
    QVERIFY(body["v"][0].get<std::string>().starts_with("6|01 02 03 "));

    // 32 numbers are 906,192 tickets: the random method sends them.
    flags[32] = false;
    model.setPad(6, flags);
    model.setRandom(true);
    model.request(QString());
    QTRY_COMPARE(reduced.count(), 2);
    QVERIFY(messages.isEmpty());

    // The picks are written once the changes have settled; on a slow machine the save timer
    // may also run out between two changes and write the earlier pad first.
    const auto last_written = [&stored] {
      // Parsing an empty text would throw, so a null value stands in until something is written.
      // Index 32 is number 33, the last one removed, so false there marks the newest pad.
      return stored.isEmpty() ? Json() : Json::parse(stored.toStdString())["red_checked"][32];
    };
    QTRY_VERIFY(last_written() == Json(false));
    const Json box = Json::parse(stored.toStdString());
    // The box keeps a flag for each of the 80 numbers, not just the picked ones; number 32 is
    // still set and 33 is not.
    QCOMPARE(box["red_checked"].size(), std::size_t{80});
    QVERIFY(box["red_checked"][31] == Json(true));
    QVERIFY(box["red_checked"][32] == Json(false));
  }

  void wheelErrorsAndRestore() {
    // 01, 03, … 19 kept.
    Json checked = Json::array();
    // Index i stands for number i + 1, so the even indexes below 20 give ten odd numbers.
    for (int i = 0; i < 80; ++i) checked.push_back(i < 20 && i % 2 == 0);
    const QByteArray kept = QByteArray::fromStdString(DumpJson({{"red_checked", checked}}));
    int puts = 0;
    server_->setHandler([&](const FakeRequest& r) {
      if (r.target.startsWith("/v1/cfg/shrink")) return FakeResponse{200, "{}"};
      if (r.target.startsWith("/v1/box")) {
        if (r.method == "PUT") ++puts;
        return FakeResponse{200, r.method == "PUT" ? QByteArray() : kept};
      }
      return FakeResponse{
          200, R"({"jsonrpc":"2.0","id":null,"error":{"code":-32000,"message":"暂不支持"}})"};
    });
    // Held by pointer so that the test can destroy the model midway and watch what that writes.
    auto model = std::make_unique<FsShrinkKl8Model>(nullptr, session_.get(), storage_.get());
    QSignalSpy restored(model.get(), &FsShrinkKl8Model::restore);
    QSignalSpy messages(model.get(), &FsShrinkKl8Model::message);
    model->init();
    QTRY_COMPARE(restored.count(), 1);
    const QVariantList flags = restored[0][0].toList();
    QCOMPARE(flags.size(), 80);
    // Index 18 is number 19, the last one kept.
    QVERIFY(flags[0].toBool() && !flags[1].toBool() && flags[18].toBool());

    // The pad takes them back: nothing to write.
    model->setPad(5, flags);
    QCOMPARE(model->count(), 10);
    // Nine characters cover three numbers, each with two digits and a blank.
    QCOMPARE(model->ticket().left(9), QStringLiteral("01 03 05 "));
    // The error arrives with HTTP status 200, so it has to be found in the body; its message is
    // shown as it is.
    model->request(QString());
    QTRY_VERIFY(!model->busy());
    QCOMPARE(messages.takeFirst()[0].toString(), QStringLiteral("暂不支持"));
    QTest::qWait(400);  // a window past the 300 ms save delay for a write that must not come
    QCOMPARE(puts, 0);

    // A change still waiting is written when the model goes.
    QVariantList fewer = flags;
    fewer[0] = false;
    model->setPad(5, fewer);
    // No event loop runs between setPad() and this line, so the save timer cannot fire first and
    // the write has to come from the model's destruction. The session and storage live on to carry
    // it.
    model.reset();
    QTRY_COMPARE(puts, 1);
  }
};

// Creates the application object whose event loop the sockets, the save timer and the QTRY waits
// depend on.
QTEST_MAIN(FollowKl8ModelTest)
#include "follow_kl8_model_test.moc"
