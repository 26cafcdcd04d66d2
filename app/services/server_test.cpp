// The client and the settings store against the real kelto_server on a test port. Skips (exit
// 77) while the server binary has not been built.
#include <QCoreApplication>
#include <QTest>
#include <cstdio>

#include "services/session.h"
#include "services/storage.h"
#include "testing/await.h"
#include "testing/build_paths.h"
#include "testing/real_server.h"

using namespace kelto::app;
using kelto::app::testing::Await;

// Runs the client classes against one live server that the test slots share. The slots write under
// different keys (x, quick, name, flag), so one slot's values do not disturb another's.
class ServerTest : public QObject {
  Q_OBJECT

 private:
  // The order of these members matters: session_ refers to device_ and storage_ is built on
  // session_, so the users are destroyed before what they use.
  kelto::app::testing::RealServer server_;  // ends with the test, also when it crashes
  DeviceData device_;
  Session session_{device_};
  Storage storage_{session_};

  // The raw stored text of a settings-box key, or "<absent>".
  QString stored(const QString& key) {
    // Goes through the raw route instead of Storage, so that the comparison sees the server's own
    // text. The key is the full one, such as user.x.
    const auto reply = Await<Session::HttpReply>([&](auto done) {
      session_.get(session_.address("/v1/box", {{"key", key}}), nullptr, done);
    });
    if (!reply.ok()) return QStringLiteral("<failed>");
    if (reply.value().status != 200) return QStringLiteral("<absent>");
    return reply.value().text;
  }

 private slots:
  void initTestCase() {
    const QString base = server_.start(kelto::app::testing::ServerBinary());
    QVERIFY2(!base.isEmpty(), "the server did not start");
    QVERIFY(base.startsWith(QStringLiteral("http://127.0.0.1:")));
    // Session reads the base from DeviceData for each request, so it can be set after session_ was
    // built.
    device_.setServer(base);
  }

  void cleanupTestCase() { server_.stop(); }

  void statusIsUp() {
    QVERIFY(Await<bool>([&](auto done) {
              session_.status(nullptr, [done](bool b) { done(b); });
            }).value());
  }

  void freshBoxPutStoresExactlyTheMap() {
    QObject owner;
    Box box(storage_, "x", &owner);
    QVERIFY(Await<Unit>([&](auto done) { box.init(done); }).ok());
    QVERIFY(Await<Unit>([&](auto done) { box.put("a", 1, done); }).ok());
    // The box named x is one stored value, user.x, with the whole map as compact JSON.
    QCOMPARE(stored("user.x"), QStringLiteral("{\"a\":1}"));
  }

  void quickPutsEndWithTheNewestMap() {
    QObject owner;
    Box box(storage_, "quick", &owner);
    // These five puts are not awaited. When the sixth reports success, the stored map must hold
    // the six keys.
    for (int i = 0; i < 5; ++i) box.put(QStringLiteral("k%1").arg(i), i);
    QVERIFY(Await<Unit>([&](auto done) { box.put("last", 2.5, done); }).ok());
    QCOMPARE(stored("user.quick"),
             QStringLiteral("{\"k0\":0,\"k1\":1,\"k2\":2,\"k3\":3,\"k4\":4,\"last\":2.5}"));
    // A second Box of the same name took no part in the puts, so it must get the value through
    // init().
    Box again(storage_, "quick", &owner);
    QVERIFY(Await<Unit>([&](auto done) { again.init(done); }).ok());
    QCOMPARE(again.getDouble("last"), std::optional<double>(2.5));
  }

  void plainValues() {
    const auto missing =
        Await<std::optional<QString>>([&](auto done) { storage_.get("never", nullptr, done); });
    QVERIFY(missing.ok());
    // An unwritten key is a success without a value, not a failure.
    QVERIFY(!missing.value());
    QVERIFY(
        Await<Unit>([&](auto done) { storage_.put("name", "双色球 \"x\"", nullptr, done); }).ok());
    const auto text =
        Await<std::optional<QString>>([&](auto done) { storage_.get("name", nullptr, done); });
    QCOMPARE(text.value(), std::optional<QString>(QStringLiteral("双色球 \"x\"")));
    // This write is not awaited, yet the read after it must give true; the fallback is false, so a
    // lost write would show.
    storage_.putBool("flag", true);
    QVERIFY(
        Await<bool>([&](auto done) { storage_.getBool("flag", false, nullptr, done); }).value());
  }

  void systemKeysAreRefused() {
    Storage system(session_, QStringLiteral("sys"));
    const auto refused = Await<Unit>([&](auto done) { system.put("x", "1", nullptr, done); });
    QVERIFY(!refused.ok());
    QVERIFY2(refused.error().startsWith(QStringLiteral("保存失败: ")), qPrintable(refused.error()));
    QCOMPARE(stored("sys.x"), QStringLiteral("<absent>"));
  }
};

int main(int argc, char* argv[]) {
  if (!kelto::app::testing::RealServer::Available(kelto::app::testing::ServerBinary())) {
    std::printf("SKIP: %s is not built yet\n", qPrintable(kelto::app::testing::ServerBinary()));
    return 77;
  }
  // The application object comes before ServerTest, whose members include a network client that
  // needs its event loop, and it is destroyed after it.
  QCoreApplication app(argc, argv);
  ServerTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "server_test.moc"
