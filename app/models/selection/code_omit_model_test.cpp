// The pads' omission model against a recording loopback server: the order of its two requests,
// its messages, and which replies it applies.
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "models/selection/code_omit_model.h"
#include "services/device_data.h"
#include "services/session.h"
#include "testing/await.h"
#include "testing/fake_http_server.h"

using namespace kelto::app;
using kelto::app::testing::FakeHttpServer;
using kelto::app::testing::FakeRequest;
using kelto::app::testing::FakeResponse;
using kelto::app::testing::RoundTrip;

namespace {

// The omission model of a game's pad, as a selection model sets it up.
class PadOmitModel : public CodeOmitModel {
 public:
  // The setup method is protected, so a subclass has to call it. Handing over a session keeps the
  // model off the published client.
  PadOmitModel(Session& session, ID game, QStringList keys) : CodeOmitModel(nullptr, &session) {
    setOmitSetup(game, std::move(keys));
  }
};

// The lists differ in length and content, so a mix-up of the two keys would show in the compared
// values.
const QByteArray kValues = R"({"result":{"qq":[1,2,3],"hq":[4,5]}})";
// The non-empty message is what sends the model into its "no data" branch. The model shows its own
// text with the issue number, not this one.
const QByteArray kError = R"({"error":{"code":0,"message":"no data"}})";

}  // namespace

class CodeOmitModelTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<FakeHttpServer> server_;
  std::unique_ptr<DeviceData> device_;
  std::unique_ptr<Session> session_;

  // The requests as "<path>?<query> <body>".
  QStringList sent() const {
    QStringList out;
    for (const FakeRequest& r : server_->requests()) {
      out << QString::fromUtf8(r.target) + u' ' + QString::fromUtf8(r.body);
    }
    return out;
  }

 private slots:
  // Qt Test calls this before every test function and every data row, so recorded requests and
  // handlers do not carry over from one row to the next.
  void init() {
    server_ = std::make_unique<FakeHttpServer>();
    device_ = std::make_unique<DeviceData>();
    device_->setServer(server_->base());
    session_ = std::make_unique<Session>(*device_);
  }

  void cleanup() {
    // The session was built on *device_, so it goes first. The device stays until the next init()
    // replaces it, when no session refers to it any more.
    session_.reset();
    server_.reset();
  }

  void newModelShowsOmission() {
    PadOmitModel model(*session_, ID::IdSsq, {"qq", "hq"});
    QVERIFY(model.showOmit());
    QVERIFY(!model.showHot());
    QCOMPARE(model.issue(), 0);
  }

  // One table: the replies the server gives, then the requests, messages and values.
  void load_data() {
    QTest::addColumn<QByteArray>("omit");
    QTest::addColumn<QByteArray>("hot");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("omitValues");
    QTest::addColumn<QString>("hotValues");
    QTest::addColumn<int>("notified");
    // The body carries the keys, the issue (0, as none was chosen) and kHotWindow. The hot request
    // below differs in its path alone, since the model sends the same body twice.
    const QString omit = R"(/v1/omit?id=2 {"f":["qq","hq"],"i":0,"t":100})";
    const QString hot = R"(/v1/hot?id=2 {"f":["qq","hq"],"i":0,"t":100})";
    QTest::newRow("both arrive") << kValues << kValues << QStringList{"qq", "hq"}
                                 << QStringList{omit, hot} << "" << "1,2,3" << "1,2,3" << 1;
    // The hot reply of this row is never asked for: the load ends at the omission error, so one
    // request is expected and both value lists stay empty.
    QTest::newRow("omission error names issue 0")
        << kError << kValues << QStringList{"qq", "hq"} << QStringList{omit}
        << "0 期遗漏数据为空" << "" << "" << 0;
    // The omission values are stored before the hot request is sent, which is why they are
    // readable here although valuesChanged() was not emitted.
    QTest::newRow("hot error keeps the omission values unnotified")
        << kValues << kError << QStringList{"qq", "hq"} << QStringList{omit, hot}
        << "0 期冷热数据为空" << "1,2,3" << "" << 0;
    QTest::newRow("unreadable omission reply")
        << QByteArray() << kValues << QStringList{"qq", "hq"} << QStringList{omit}
        << "数据获取失败,\n请稍后再重试!" << "" << "" << 0;
    // Here refresh() calls done before it returns, so the wait in load() ends at once.
    QTest::newRow("no keys sends nothing") << kValues << kValues << QStringList{}
                                           << QStringList{} << "" << "" << "" << 0;
  }

  void load() {
    QFETCH(QByteArray, omit);
    QFETCH(QByteArray, hot);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, requests);
    QFETCH(QString, message);
    QFETCH(QString, omitValues);
    QFETCH(QString, hotValues);
    QFETCH(int, notified);
    // The handler refers to locals of this call, so the load must have ended before load()
    // returns; waiting for done ensures that.
    server_->setHandler([&](const FakeRequest& r) {
      // An empty body stands for a broken reply (not JSON), which the client fails.
      const QByteArray& body = r.target.startsWith("/v1/omit") ? omit : hot;
      return FakeResponse{200, body.isEmpty() ? QByteArray("<html>") : body};
    });
    PadOmitModel model(*session_, ID::IdSsq, keys);
    QSignalSpy messages(&model, &CodeOmitModel::message);
    QSignalSpy values(&model, &CodeOmitModel::valuesChanged);
    bool done = false;
    model.refresh([&done] { done = true; });
    QTRY_VERIFY_WITH_TIMEOUT(done, 5000);
    QCOMPARE(sent(), requests);
    // No message at all and an empty text count as the same here, which lets the rows without a
    // failure expect "".
    QCOMPARE(messages.isEmpty() ? QString() : messages.last().at(0).toString(), message);
    auto join = [](const QVariantList& list) {
      QStringList out;
      for (const QVariant& v : list) out << v.toString();
      return out.join(u',');
    };
    QCOMPARE(join(model.omitValues("qq")), omitValues);
    QCOMPARE(join(model.hotValues("qq")), hotValues);
    QCOMPARE(values.count(), notified);
  }

  void nullIssueSendsNothing() {
    PadOmitModel model(*session_, ID::IdSsq, {"qq", "hq"});
    QSignalSpy started(session_.get(), &Session::requestStarted);
    // The negative value is refused before it is stored, so issue() still reads 0 below.
    model.onChangeIssue(-1);
    QCOMPARE(started.count(), 0);  // an issue is asked within the call or not at all
    QVERIFY(server_->requests().empty());
    QCOMPARE(model.issue(), 0);
  }

  // A slow reply for an older issue arrives after the newer one and is dropped.
  void olderIssueReplyIsDropped() {
    server_->setHandler([](const FakeRequest& r) {
      // The issue number is part of the request body, which lets one handler tell the two loads
      // apart. A 9 among the values would mean that the older reply was applied.
      const bool old = r.body.contains("2026001");
      FakeResponse out{200, old ? R"({"result":{"qq":[9]}})" : R"({"result":{"qq":[1]}})"};
      // Delaying the omission reply is enough: the older load is dropped there and never gets to
      // its hot request.
      if (old && r.target.startsWith("/v1/omit")) out.delay_ms = 300;
      return out;
    });
    PadOmitModel model(*session_, ID::IdKl8, {"qq"});
    QSignalSpy values(&model, &CodeOmitModel::valuesChanged);
    model.onChangeIssue(2026001);
    // Called without waiting, so load 2 replaces load 1 while the first reply is still held back.
    model.onChangeIssue(2026002);
    QTRY_COMPARE_WITH_TIMEOUT(values.count(), 1, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(server_->answeredAll(), 5000);  // the slow reply too
    QVERIFY(RoundTrip(*session_));
    // Compared a second time because the first check can pass before the slow reply is in; a count
    // of 2 would mean that the older load had notified as well.
    QCOMPARE(values.count(), 1);
    QCOMPARE(model.omitValues("qq"), (QVariantList{qint64(1)}));
    QCOMPARE(model.issue(), 2026002);
  }
};

// Provides an event loop without a GUI, which the network replies and the QTRY waits depend on.
QTEST_GUILESS_MAIN(CodeOmitModelTest)
#include "code_omit_model_test.moc"
