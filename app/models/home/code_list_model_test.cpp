// CodeListModel against a stand-in server: the "今" marks from the draw times on an injected
// day, the draws listed when the times fail, the failure of the draws on the first and on a
// later load; CodeTileModel's one game.
#include "models/home/code_list_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "models/utility/code_tile_model.h"
#include "services/device_data.h"
#include "services/session.h"
#include "testing/fake_http_server.h"

using namespace kelto::app;
using kelto::app::testing::FakeHttpServer;
using kelto::app::testing::FakeRequest;
using kelto::app::testing::FakeResponse;

namespace {

// Two latest draws in the server's order: 福彩3D, then 双色球.
const QByteArray kLast =
    R"([{"i":1,"v":{"i":2026221,"d":"2026-08-19T21:15:00+08:00","c":"2 9 6"}},)"
    R"({"i":2,"v":{"i":2026096,"d":"2026-08-20T21:15:00+08:00","c":"01 04 16 22 26 31+04"}}])";

// 双色球's next draw on Thursday 2026-08-20, 快乐8's on Friday; 福彩3D is missing.
const QByteArray kStatus =
    R"({"2":"2026-08-20T21:15:00+08:00","22":"2026-08-21T21:30:00+08:00"})";

}  // namespace

// Each test gets a fresh server, session and model. The replies sit in status_ and last_, which
// the handler reads as a request comes in, so a test changes what the next load gets by assigning
// one of them.
class CodeListModelTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this before each test function and each data row. The order follows use: the
  // device needs the server's address, the session needs the device and the model needs the
  // session.
  void init() {
    server_ = std::make_unique<FakeHttpServer>();
    status_ = FakeResponse{200, kStatus};
    last_ = FakeResponse{200, kLast};
    server_->setHandler([this](const FakeRequest& r) {
      if (r.target.startsWith("/v1/fc/status")) return status_;
      if (r.target.startsWith("/v1/fc/last")) return last_;
      return FakeResponse{404, ""};
    });
    device_ = std::make_unique<DeviceData>();
    device_->setServer(server_->base());
    session_ = std::make_unique<Session>(*device_);
    model_ = std::make_unique<CodeListModel>(*session_);
    // Thursday 2026-08-20 at noon, local time.
    model_->setClock([] { return QDateTime(QDate(2026, 8, 20), QTime(12, 0)); });
    // Watches the list's signals and indexes as rows come and go, and reports a breach as a
    // failure of the running test.
    tester_ = std::make_unique<QAbstractItemModelTester>(
        model_->list(), QAbstractItemModelTester::FailureReportingMode::QtTest);
  }

  // Goes from user to used, so that no object outlives one it was built on. device_ stays until
  // init() replaces it, when the old session is already gone.
  void cleanup() {
    tester_.reset();
    model_.reset();
    session_.reset();
    server_.reset();
  }

  void marksTheGamesThatDrawToday() {
    QVERIFY(!model_->busy());
    model_->init();
    // The replies need the event loop, which has not run since init() was called, so the busy
    // state can still be checked here.
    QVERIFY(model_->busy());
    QTRY_VERIFY(!model_->busy());
    QVERIFY(!model_->error());
    // Listed in the game drawer's order, not the server's.
    QCOMPARE(Rows(), QStringLiteral("2 双色球 2026096 08-20(周四) 01 04 16 22 26 31+04 今|"
                                    "1 福彩3D 2026221 08-19(周三) 2 9 6 -"));
    QCOMPARE(model_->tip(2), QStringLiteral("今"));
    QCOMPARE(model_->tip(22), QString());  // Friday
    QCOMPARE(model_->tip(1), QString());   // not in the reply
    // Exactly two requests, the times before the draws.
    QCOMPARE(Targets(), QStringList({"/v1/fc/status", "/v1/fc/last?id=&of=0"}));
  }

  // The rows fail at different depths: the status code, the shape of the JSON, and one value
  // inside a well-formed map.
  void listsTheDrawsWhenTheTimesFail_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("server error") << 500 << QByteArray("oops");
    QTest::newRow("not a map") << 200 << QByteArray("[1,2]");
    QTest::newRow("bad time") << 200 << QByteArray(R"({"2":"soon"})");
  }

  void listsTheDrawsWhenTheTimesFail() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    status_ = FakeResponse{status, body};
    model_->init();
    QTRY_VERIFY(!model_->busy());
    QVERIFY(!model_->error());
    QCOMPARE(model_->count(), 2);
    QCOMPARE(model_->tip(2), QString());
  }

  void firstLoadFailure() {
    // status_ keeps its good reply, so the error can come from the draws alone.
    last_ = FakeResponse{500, "down"};
    model_->init();
    // Waits for the error and not for the end of busy, which stays set on this path.
    QTRY_VERIFY(model_->error());
    QCOMPARE(model_->errorText(), QStringLiteral("数据获取失败,\n请稍后再重试!"));
    QVERIFY(model_->busy());  // the page keeps its indicator, which shows the error card
    QCOMPARE(model_->count(), 0);
  }

  void laterFailureKeepsTheList() {
    model_->init();
    QTRY_VERIFY(!model_->busy());
    // Both spies start after the first load, so they count signals of the refreshes alone.
    QSignalSpy failed(model_.get(), &CodeListModel::refreshFailed);
    QSignalSpy busy(model_.get(), &BaseModel::busyChanged);
    // The status code is good but the body is not JSON, so the reply fails in parsing.
    last_ = FakeResponse{200, "not json"};
    model_->refresh();
    QVERIFY(model_->refreshing());
    QTRY_COMPARE(failed.count(), 1);
    QVERIFY(!model_->refreshing());
    // A refresh shows in refreshing() and leaves busy unchanged.
    QCOMPARE(busy.count(), 0);
    QCOMPARE(model_->count(), 2);
    // The next good answer clears the error.
    last_ = FakeResponse{200, kLast};
    model_->refresh();
    QTRY_VERIFY(!model_->error());
  }

  void tileOfOneGame() {
    CodeTileModel tile(*session_);
    tile.setProperty("game", 4);
    last_ = FakeResponse{200, R"([{"i":4,"v":{"i":2026216,"d":"2026-08-14T21:25:00+08:00","c":"9 5 3"}}])"};
    tile.load();
    QTRY_VERIFY(tile.loaded());
    QCOMPARE(tile.issue(), 2026216);
    QCOMPARE(tile.code(), QStringLiteral("9 5 3"));
    QCOMPARE(server_->requests().back().target, QByteArray("/v1/fc/last?id=4&of=0"));
  }

  // An empty array parses well but holds no draw: the load ends with an error and without a loaded
  // draw.
  void tileWithoutDrawsKeepsWaiting() {
    CodeTileModel tile(*session_);
    tile.setProperty("game", 6);
    last_ = FakeResponse{200, "[]"};
    tile.load();
    QTRY_VERIFY(!tile.busy());
    QVERIFY(!tile.loaded());
    QVERIFY(tile.error());
  }

 private:
  // Puts the list into one text for a single comparison: fields joined by blanks, rows by "|". An
  // empty mark is written as "-", so that a missing one shows.
  QString Rows() const {
    QStringList out;
    const LastCodeList* list = model_->list();
    for (int row = 0; row < list->rowCount(); ++row) {
      const QModelIndex i = list->index(row);
      QStringList fields;
      for (int role : {LastCodeList::GameRole, LastCodeList::NameRole, LastCodeList::IssueRole,
                       LastCodeList::DateTextRole, LastCodeList::CodeRole}) {
        fields.append(list->data(i, role).toString());
      }
      const QString tip = list->data(i, LastCodeList::TipRole).toString();
      fields.append(tip.isEmpty() ? QStringLiteral("-") : tip);
      out.append(fields.join(u' '));
    }
    return out.join(u'|');
  }

  QStringList Targets() const {
    QStringList out;
    for (const FakeRequest& r : server_->requests()) out.append(QString::fromLatin1(r.target));
    return out;
  }

  std::unique_ptr<FakeHttpServer> server_;
  FakeResponse status_;
  FakeResponse last_;
  std::unique_ptr<DeviceData> device_;
  std::unique_ptr<Session> session_;
  std::unique_ptr<CodeListModel> model_;
  std::unique_ptr<QAbstractItemModelTester> tester_;
};

// Runs on a QCoreApplication without a GUI; the requests and the QTRY checks need its event loop.
QTEST_GUILESS_MAIN(CodeListModelTest)

#include "code_list_model_test.moc"
