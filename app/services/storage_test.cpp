// Storage and Box against a loopback fake settings box: the stored forms, the typed reads and
// the order of writes to one key.
#include "services/storage.h"

#include <QScopeGuard>
#include <QTest>
#include <map>

#include "lib/error.h"
#include "services/session.h"
#include "services/settings_key.h"
#include "testing/await.h"
#include "testing/fake_http_server.h"

using namespace kelto::app;
using kelto::Json;
using kelto::app::testing::Await;
using kelto::app::testing::FakeHttpServer;
using kelto::app::testing::FakeRequest;
using kelto::app::testing::FakeResponse;

namespace {

// The key of a /v1/box request.
QByteArray KeyOf(const FakeRequest& request) {
  const qsizetype at = request.target.indexOf("key=");
  return at < 0 ? QByteArray() : QByteArray::fromPercentEncoding(request.target.mid(at + 4));
}

}  // namespace

class StorageTest : public QObject {
  Q_OBJECT

 private:
  // The fake box applies a write when it answers it, as a server whose slow write finishes
  // last would. `delays_` holds back the answer to the n-th request.
  void serveBox() {
    server_.setHandler([this](const FakeRequest& r) {
      const int n = int(server_.requests().size());
      const int delay = delays_.count(n) ? delays_[n] : 0;
      const QByteArray key = KeyOf(r);
      if (r.method == "PUT") {
        if (key.isEmpty() || key.startsWith("sys.")) return FakeResponse{400, {}, "text/plain"};
        pending_[n] = {key, r.body};
        return FakeResponse{200, {}, "text/plain", delay};
      }
      auto it = stored_.find(key);
      if (it == stored_.end()) return FakeResponse{400, {}, "text/plain", delay};
      return FakeResponse{200, it->second, "text/plain; charset=utf-8", delay};
    });
  }

  FakeHttpServer server_;
  DeviceData device_;
  Session session_{device_};
  Storage storage_{session_};
  std::map<QByteArray, QByteArray> stored_;
  std::map<int, std::pair<QByteArray, QByteArray>> pending_;  // request number -> key, body
  std::map<int, int> delays_;

 private slots:
  void initTestCase() {
    device_.setServer(server_.base());
    // Writes take effect when answered.
    connect(&server_, &FakeHttpServer::answered, this, [this](const FakeRequest& r) {
      if (r.method != "PUT") return;
      for (auto it = pending_.begin(); it != pending_.end(); ++it) {
        if (it->second.first == KeyOf(r) && it->second.second == r.body) {
          stored_[it->second.first] = it->second.second;
          pending_.erase(it);
          return;
        }
      }
    });
  }

  void init() {
    server_.clear();
    stored_.clear();
    pending_.clear();
    delays_.clear();
    serveBox();
  }

  void getAndPutUseThePrefixedKey() {
    QVERIFY(
        Await<Unit>([&](auto done) { storage_.put("disclaimer", "true", nullptr, done); }).ok());
    QCOMPARE(server_.requests()[0].method, QByteArray("PUT"));
    QCOMPARE(server_.requests()[0].target, QByteArray("/v1/box?key=user.disclaimer"));
    QCOMPARE(server_.requests()[0].body, QByteArray("true"));
    QCOMPARE(server_.requests()[0].header("Content-Type"),
             QByteArray("application/json; charset=utf-8"));
    const auto text = Await<std::optional<QString>>(
        [&](auto done) { storage_.get("disclaimer", nullptr, done); });
    QCOMPARE(text.value(), std::optional<QString>(QStringLiteral("true")));
    QCOMPARE(server_.requests()[1].target, QByteArray("/v1/box?key=user.disclaimer"));
  }

  void missingAndEmptyValuesReadAsAbsent() {
    stored_["user.empty"] = "";
    for (const char* key : {"missing", "empty"}) {
      const auto text =
          Await<std::optional<QString>>([&](auto done) { storage_.get(key, nullptr, done); });
      QVERIFY(text.ok());
      QVERIFY(!text.value());
    }
  }

  void getBool_data() {
    QTest::addColumn<QByteArray>("stored");  // empty: no value
    QTest::addColumn<bool>("fallback");
    QTest::addColumn<bool>("expected");
    QTest::newRow("TRUE") << QByteArray("TRUE") << false << true;
    QTest::newRow("true") << QByteArray("true") << false << true;
    QTest::newRow("yes") << QByteArray("yes") << true << false;
    QTest::newRow("missing, default true") << QByteArray() << true << true;
    QTest::newRow("missing, default false") << QByteArray() << false << false;
  }
  void getBool() {
    QFETCH(QByteArray, stored);
    QFETCH(bool, fallback);
    QFETCH(bool, expected);
    if (!stored.isEmpty()) stored_["user.b"] = stored;
    const auto v = Await<bool>([&](auto done) { storage_.getBool("b", fallback, nullptr, done); });
    QCOMPARE(v.value(), expected);
  }

  void getInt_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("7") << QByteArray("7") << qint64(7);
    QTest::newRow("-3") << QByteArray("-3") << qint64(-3);
    QTest::newRow("abc") << QByteArray("abc") << qint64(5);
    QTest::newRow("missing") << QByteArray() << qint64(5);
  }
  void getInt() {
    QFETCH(QByteArray, stored);
    QFETCH(qint64, expected);
    if (!stored.isEmpty()) stored_["user.n"] = stored;
    const auto v = Await<qint64>([&](auto done) { storage_.getInt("n", nullptr, done); });
    QCOMPARE(v.value(), expected);
  }

  void putBoolAndInt() {
    storage_.putBool("a", false);
    storage_.putInt(SettingsKey::kKl8RandomCount, 12);
    QTRY_COMPARE(stored_.size(), size_t(2));
    QCOMPARE(stored_["user.a"], QByteArray("false"));
    QCOMPARE(stored_["user.code.random.22"], QByteArray("12"));
  }

  void freshBoxIsEmpty() {
    QObject owner;
    Box box(storage_, "x", &owner);
    QVERIFY(Await<Unit>([&](auto done) { box.init(done); }).ok());
    QCOMPARE(QString::fromStdString(box.value().dump()), QStringLiteral("{}"));
    QVERIFY(!box.get("a"));
    QVERIFY(!box.getBool("a"));
    QVERIFY(!box.getDouble("a"));
  }

  void putWritesTheWholeMapUnderItsName() {
    QObject owner;
    Box box(storage_, "x", &owner);
    QVERIFY(Await<Unit>([&](auto done) { box.init(done); }).ok());
    QVERIFY(Await<Unit>([&](auto done) { box.put("a", 1, done); }).ok());
    QCOMPARE(stored_["user.x"], QByteArray("{\"a\":1}"));
    box.put("b", "t");
    box.setDouble("c", 30.0);
    QTRY_COMPARE(stored_["user.x"], QByteArray("{\"a\":1,\"b\":\"t\",\"c\":30.0}"));
    QCOMPARE(server_.requests().size(), size_t(4));  // one read, three full writes

    Box again(storage_, "x", &owner);
    QVERIFY(Await<Unit>([&](auto done) { again.init(done); }).ok());
    QCOMPARE(again.getInt("a"), std::optional<qint64>(1));
    QCOMPARE(again.getDouble("c"), std::optional<double>(30.0));
    QVERIFY_THROWS_EXCEPTION(kelto::Error, again.getInt("c"));
    QVERIFY_THROWS_EXCEPTION(kelto::Error, again.getBool("b"));
  }

  // The shared synchronisation switch is a JSON text inside the box, not a nested object.
  void lotActiveIsAText() {
    QObject owner;
    Box box(storage_, SettingsKey::kBoxApp, &owner);
    box.put(SettingsKey::kLotActive, Json(R"({"2":false})"));
    QTRY_COMPARE(stored_["user.001"], QByteArray("{\"lot.active\":\"{\\\"2\\\":false}\"}"));
  }

  // A slow first write must not land after, and so over, a later one.
  void writesOfOneBoxArriveInOrder() {
    delays_[1] = 400;  // the first PUT is answered (and applied) late
    QObject owner;
    Box box(storage_, "x", &owner);
    bool written = false;
    box.put("a", 1);
    box.put("b", 2, [&written](Outcome<Unit>) { written = true; });
    QTRY_COMPARE(stored_["user.x"], QByteArray("{\"a\":1,\"b\":2}"));
    // The second write reported and no write left unanswered: nothing can land after it.
    QTRY_VERIFY_WITH_TIMEOUT(written && pending_.empty(), 5000);
    QCOMPARE(stored_["user.x"], QByteArray("{\"a\":1,\"b\":2}"));
    QCOMPARE(server_.requests().size(), size_t(2));
    QCOMPARE(server_.requests()[1].body, QByteArray("{\"a\":1,\"b\":2}"));
  }

  // A read after a write sees it even when the write is slow.
  void readAfterWriteSeesIt() {
    delays_[1] = 300;
    storage_.put("k", "new");
    const auto text =
        Await<std::optional<QString>>([&](auto done) { storage_.get("k", nullptr, done); });
    QCOMPARE(text.value(), std::optional<QString>(QStringLiteral("new")));
  }

  void otherKeysDoNotWait() {
    delays_[1] = 2000;
    storage_.put("slow", "1");
    QTRY_COMPARE(server_.requests().size(), size_t(1));
    QVERIFY(Await<Unit>([&](auto done) { storage_.put("fast", "2", nullptr, done); }, 1000).ok());
    QTRY_COMPARE_WITH_TIMEOUT(stored_.count("user.slow"), size_t(1), 5000);
  }

  // Read again (from another server's store): the map read replaces the one in memory, but a
  // key put while the read ran keeps its new value, and the merged map is what is stored.
  void readAgainKeepsWhatChangedMeanwhile() {
    stored_["user.x"] = R"({"a":1,"b":2,"old":true})";
    QObject owner;
    Box box(storage_, "x", &owner);
    QVERIFY(Await<Unit>([&](auto done) { box.init(done); }).ok());
    stored_["user.x"] = R"({"a":5,"b":2,"c":3})";
    delays_[2] = 300;  // the second read is answered late
    bool read = false;
    box.init([&read](Outcome<Unit> out) { read = out.ok(); });
    QCOMPARE(box.getInt("a"), std::optional<qint64>(1));  // unchanged until the reply
    box.put("b", 9);
    QTRY_VERIFY(read);
    QCOMPARE(QString::fromStdString(box.value().dump()), QStringLiteral(R"({"a":5,"b":9,"c":3})"));
    QTRY_COMPARE(stored_["user.x"], QByteArray(R"({"a":5,"b":9,"c":3})"));
    // A read queued behind every write of the key, and no write left unanswered.
    QVERIFY(
        Await<std::optional<QString>>([&](auto done) { storage_.get("x", nullptr, done); }).ok());
    QVERIFY(pending_.empty());
    QCOMPARE(stored_["user.x"], QByteArray(R"({"a":5,"b":9,"c":3})"));
  }

  void storedTextThatIsNotAnObjectFailsInit() {
    stored_["user.bad"] = "[1]";
    QObject owner;
    Box box(storage_, "bad", &owner);
    const auto out = Await<Unit>([&](auto done) { box.init(done); });
    QVERIFY(!out.ok());
    QCOMPARE(QString::fromStdString(box.value().dump()), QStringLiteral("{}"));
  }

  // A write is sent even when its owner is gone; only the callback is dropped.
  void writeOutlivesItsOwner() {
    bool called = false;
    auto* owner = new QObject;
    {
      Box box(storage_, "gone", owner);
      box.put("a", true, [&called](Outcome<Unit>) { called = true; });
    }
    delete owner;
    QTRY_COMPARE(stored_["user.gone"], QByteArray("{\"a\":true}"));
    // A read queued behind the write runs once the write's reply has been handled.
    QVERIFY(Await<std::optional<QString>>([&](auto done) {
              storage_.get("gone", nullptr, done);
            }).ok());
    QVERIFY(!called);
  }

  // What a write reports, by the server's answer; Box::put reports its write the same way.
  void putReportsTheServersAnswer_data() {
    QTest::addColumn<int>("status");  // 0: the connection closes without a reply
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("expected");  // empty: success
    QTest::newRow("stored") << 200 << QByteArray() << QString();
    QTest::newRow("refused with a reason") << 400 << QByteArray("不可写的键: sys.x\n")
                                           << QStringLiteral("保存失败: 不可写的键: sys.x");
    QTest::newRow("refused silently")
        << 400 << QByteArray() << QStringLiteral("保存失败: 状态 400");
    QTest::newRow("server fault") << 500 << QByteArray() << QStringLiteral("保存失败: 状态 500");
    QTest::newRow("no reply") << 0 << QByteArray() << QStringLiteral("保存失败: ");
  }
  void putReportsTheServersAnswer() {
    QFETCH(int, status);
    QFETCH(QByteArray, text);
    QFETCH(QString, expected);
    server_.setHandler([&](const FakeRequest&) {
      return FakeResponse{status, text, "text/plain; charset=utf-8", 0, status == 0};
    });
    session_.setTimeouts(status == 0 ? 300 : Session::kRequestTimeoutMs, Session::kStatusTimeoutMs);
    auto restore = qScopeGuard(
        [&] { session_.setTimeouts(Session::kRequestTimeoutMs, Session::kStatusTimeoutMs); });
    QObject owner;
    Box box(storage_, "x", &owner);
    for (const bool through_box : {false, true}) {
      const auto out = Await<Unit>([&](auto done) {
        if (through_box) {
          box.put("a", 1, done);
        } else {
          storage_.put("k", "v", nullptr, done);
        }
      });
      QCOMPARE(out.ok(), expected.isEmpty());
      QVERIFY2(out.error().startsWith(expected), qPrintable(out.error()));
      if (status == 0) QVERIFY(out.error().size() > expected.size());  // the transport's reason
    }
    QCOMPARE(server_.requests().size(), size_t(2));
    QCOMPARE(box.getInt("a"), std::optional<qint64>(1));  // the map keeps the value
  }

  void keyBuilders() {
    QCOMPARE(SettingsKey::tip("x"), QStringLiteral("tip.x"));
    QCOMPARE(SettingsKey::chartHl(ID::IdDlt), QStringLiteral("ID.IdDlt_chart_hl"));
    QCOMPARE(SettingsKey::chartHlValue(ID::IdDlt), QStringLiteral("ID.IdDlt_chart_hl_value"));
    QCOMPARE(SettingsKey::CodeRndType(ID::IdDlt), QStringLiteral("co_rnd_3"));
    QCOMPARE(SettingsKey::P3Zx(ID::IdP3), QStringLiteral("4_q_ht_zx"));
    QCOMPARE(SettingsKey::hitCodeQuery(ID::IdSsq), QStringLiteral("ID.IdSsq_code_hit"));
    QCOMPARE(SettingsKey::MtName(ID::IdZc), QStringLiteral("mt_6"));
    QCOMPARE(SettingsKey::Q(ID::IdKl8), QStringLiteral("22_query"));
    QCOMPARE(SettingsKey::primaryColor(ID::IdP3), QStringLiteral("ID.IdP3.primary_color"));
    QCOMPARE(SettingsKey::m3(ID::IdP3), QStringLiteral("ID.IdP3.m3"));
    QCOMPARE(SettingsKey::BallColor(ID::IdSsq, 1), QStringLiteral("c_b_2_1"));
    QCOMPARE(SettingsKey::codeType(), QStringLiteral("ID.IdDc_code_select_type"));
    QCOMPARE(SettingsKey::codeMergeBox(ID::IdSsq, "merge"), QStringLiteral("code_merge_2_merge"));
    QCOMPARE(SettingsKey::codeOperation(ID::IdSsq), QStringLiteral("code_operation_2"));
    QCOMPARE(SettingsKey::issue(ID::IdSsq), QStringLiteral("issue_2"));
    QCOMPARE(SettingsKey::filterTree(ID::IdSsq), QStringLiteral("f_ID.IdSsq"));
    QCOMPARE(SettingsKey::filterPick(ID::IdKl8), QStringLiteral("f_s_22"));
    QCOMPARE(SettingsKey::filterBasket(ID::IdKl8), QStringLiteral("f_b_22"));
    QCOMPARE(SettingsKey::selection(ID::IdSsq), QStringLiteral("s_2"));
    QCOMPARE(SettingsKey::lastCode(ID::IdSsq), QStringLiteral("ID.IdSsq.code.last"));
    QCOMPARE(SettingsKey::chosenIssue(ID::IdSsq), QStringLiteral("2_issue"));
    QCOMPARE(SettingsKey::codePicker(ID::IdSsq), QStringLiteral("2_code_picker"));
    QCOMPARE(SettingsKey::seededSet(ID::IdSsq), QStringLiteral("tq.mt.2"));
  }
};

QTEST_GUILESS_MAIN(StorageTest)
#include "storage_test.moc"
