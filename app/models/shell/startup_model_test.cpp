// The start-up sequence with a stand-in launcher and a loopback fake server.
#include "models/shell/startup_model.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "services/server_launcher.h"
#include "services/session.h"
#include "testing/fake_http_server.h"

using namespace kelto::app;
using kelto::Json;
using kelto::app::testing::FakeHttpServer;
using kelto::app::testing::FakeRequest;
using kelto::app::testing::FakeResponse;

namespace {

// Records each start; "starts" the server by switching the fake's status answer on.
class RecordingLauncher : public ServerLauncher {
 public:
  // The call is recorded before `refuse` is looked at, so a refused start counts in `starts` too.
  // An empty `on_start` is allowed: the start then succeeds while the fake server's answer stays
  // as it was.
  std::optional<QString> start(const QString& program, const QStringList& arguments) override {
    starts.push_back({program, arguments});
    if (refuse) return *refuse;
    if (on_start) on_start();
    return std::nullopt;
  }

  std::vector<std::pair<QString, QStringList>> starts;
  std::optional<QString> refuse;
  std::function<void()> on_start;
};

class StartupModelTest : public QObject {
  Q_OBJECT

 private:
  // Counts over the whole log of the current fake server, so the figure starts at zero with each
  // make(). The comparison adds 1 for a match and 0 otherwise.
  int statusRequests() const {
    int n = 0;
    for (const FakeRequest& r : server_->requests()) n += r.target == "/status";
    return n;
  }

  // A fresh world: folders, a fake server whose status answer follows `up_`, a model.
  void make(ShippedData shipped = {}, int attempts = 3) {
    // The model holds the session and the launcher: it goes first.
    finished_.reset();
    // ~StartupModel still calls setExitHandler() on the launcher, so the old launcher must be
    // alive at this point.
    model_.reset();
    dir_ = std::make_unique<QTemporaryDir>();
    server_ = std::make_unique<FakeHttpServer>();
    // `up_` is read at each request, so a test can flip it between two polls. The down answer is
    // 503 because a 403 would be taken as the server of another user and would move the model to
    // another port.
    server_->setHandler([this](const FakeRequest&) {
      return up_ ? FakeResponse{200, "ok\n", "text/plain"} : FakeResponse{503, "", "text/plain"};
    });
    device_ = std::make_unique<DeviceData>();
    session_ = std::make_unique<Session>(*device_);
    launcher_ = std::make_unique<RecordingLauncher>();
    // From the launch on the fake answers, so the first poll after it succeeds.
    launcher_->on_start = [this]() { up_ = true; };
    StartupModel::Options options;
    // The last part of the second folder differs from `app_id` on purpose: the configuration test
    // expects path.files to end in the app id instead.
    options.folders = {dir_->filePath("docs"), dir_->filePath("share/com.example.kelto_app")};
    options.app_id = QStringLiteral("com.kelto.workbench");
    options.server_program = QStringLiteral("/opt/kelto/drawdesk_linux");
    // configure() builds the server address from this port, which is what leads the model to the
    // fake server.
    options.port = QString::number(server_->port());
    options.shipped = std::move(shipped);
    options.attempts = attempts;
    // Instead of the default second: three failed polls then wait about 20 ms in all, well within
    // the time that QTRY_COMPARE allows.
    options.interval_ms = 10;
    model_ = std::make_unique<StartupModel>(*device_, *session_, *launcher_, options);
    // Attached before any test calls start(), so no finished() can be missed.
    finished_ = std::make_unique<QSignalSpy>(model_.get(), &StartupModel::finished);
  }

  // Members are destroyed in reverse order: the spy and the model go before the launcher, the
  // session, the device and the server that they use.
  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<FakeHttpServer> server_;
  std::unique_ptr<DeviceData> device_;
  std::unique_ptr<Session> session_;
  std::unique_ptr<RecordingLauncher> launcher_;
  std::unique_ptr<StartupModel> model_;
  std::unique_ptr<QSignalSpy> finished_;
  bool up_ = false;

 private slots:
  // Runs before each test function, so a server switched on by one test does not answer in the
  // next.
  void init() { up_ = false; }

  void answeringServerIsNotStarted() {
    make();
    up_ = true;
    model_->start();
    QTRY_COMPARE(finished_->count(), 1);
    QVERIFY(model_->ready());
    QVERIFY(!model_->busy());
    QVERIFY(launcher_->starts.empty());
    QCOMPARE(statusRequests(), 2);  // the check before the start, then the first poll
  }

  void silentServerIsStartedWithTheConfiguration() {
    make();
    model_->start();
    QTRY_COMPARE(finished_->count(), 1);
    QVERIFY(model_->ready());
    QCOMPARE(launcher_->starts.size(), size_t(1));
    const auto& [program, arguments] = launcher_->starts[0];
    QCOMPARE(program, QStringLiteral("/opt/kelto/drawdesk_linux"));
    QCOMPARE(arguments.size(), 2);
    QCOMPARE(arguments[0], QStringLiteral("-c"));
    // The keys are compared as a sequence, not as a set. The expected list is not alphabetical, so
    // the test also holds Json to the order in which configure() sets the values: release, paths,
    // brand, port.
    const Json config = Json::parse(arguments[1].toStdString());
    std::vector<std::string> keys;
    for (const auto& [key, value] : config.items()) {
      QVERIFY(value.is_string());
      keys.push_back(key);
    }
    const std::vector<std::string> expected{"release",   "path.doc",       "path.files",
                                            "path.temp", "path.documents", "path.external.files",
                                            "brand",     "server.port"};
    QCOMPARE(keys, expected);
    const std::string files = dir_->filePath("share/com.kelto.workbench").toStdString();
    QCOMPARE(config["path.files"].get<std::string>(), files);
    QCOMPARE(config["path.temp"].get<std::string>(), files + "/tmp");
    QCOMPARE(config["path.doc"].get<std::string>(), dir_->filePath("docs/drawdesk").toStdString());
    // Ties this test to a Linux host, as the value comes from OsTitle().
    QCOMPARE(config["brand"].get<std::string>(), std::string("Linux"));
    QCOMPARE(config["release"].get<std::string>(), std::string("true"));
    QCOMPARE(config["server.port"].get<std::string>(), std::to_string(server_->port()));
    QCOMPARE(model_->server(), server_->base());
  }

  void serverThatNeverAnswersFailsWithAReason() {
    make({}, 3);
    // The launcher still reports success, so the model goes on to Waiting and uses up its polls:
    // after polls 1 and 2 another is scheduled, at poll 3 the test 3 < 3 fails and the model gives
    // up.
    launcher_->on_start = nullptr;
    QSignalSpy errors(model_.get(), &BaseModel::errorChanged);
    model_->start();
    QTRY_COMPARE(finished_->count(), 1);
    QCOMPARE(model_->stage(), StartupModel::Stage::Failed);
    QVERIFY(model_->error());
    QVERIFY(!model_->busy());
    QVERIFY(model_->errorText().contains(server_->base()));
    QCOMPARE(statusRequests(), 4);  // one check, three polls
    QCOMPARE(errors.count(), 1);

    // The retry finds the server started meanwhile and does not start another.
    up_ = true;
    model_->retry();
    // No wait is needed: retry() clears the error before it hands the unpacking to the worker
    // thread.
    QVERIFY(!model_->error());
    QTRY_COMPARE(finished_->count(), 2);
    QVERIFY(model_->ready());
    // Still the one start of the first run, since launch() asks for the status again and now finds
    // the server up.
    QCOMPARE(launcher_->starts.size(), size_t(1));
  }

  void programThatCannotStartFailsAtOnce() {
    make();
    launcher_->refuse = QStringLiteral("找不到服务程序 /opt/kelto/drawdesk_linux");
    model_->start();
    QTRY_COMPARE(finished_->count(), 1);
    QCOMPARE(model_->stage(), StartupModel::Stage::Failed);
    QVERIFY(model_->errorText().contains(QStringLiteral("/opt/kelto/drawdesk_linux")));
    // Only the check before the start: launch() returns after the failure and never reaches
    // poll().
    QCOMPARE(statusRequests(), 1);

    launcher_->refuse.reset();
    model_->retry();
    QTRY_COMPARE(finished_->count(), 2);
    QVERIFY(model_->ready());
    // The refused start and the successful one.
    QCOMPARE(launcher_->starts.size(), size_t(2));
  }

  void refusedArchiveStopsBeforeTheServer() {
    // The archive bytes cannot be unpacked, so checkData() throws on the worker thread and the
    // exception's text becomes the reason. launch() is not reached, hence no status request and no
    // start below.
    make(ShippedData{"5", "not a zip"});
    model_->start();
    QTRY_COMPARE(finished_->count(), 1);
    QCOMPARE(model_->stage(), StartupModel::Stage::Failed);
    QVERIFY(model_->errorText().startsWith(QStringLiteral("内置数据解压失败")));
    QCOMPARE(statusRequests(), 0);
    QVERIFY(launcher_->starts.empty());
  }

  void startRunsOnce() {
    make();
    up_ = true;
    model_->start();
    // The first call has already left Idle for Unpacking when it returns, so this one ends at the
    // stage check.
    model_->start();
    QTRY_COMPARE(finished_->count(), 1);
    QTest::qWait(50);  // a window for a second run's end, which nothing announces
    QCOMPARE(finished_->count(), 1);
    QCOMPARE(statusRequests(), 2);
    model_->retry();  // not failed: nothing to retry
    QCOMPARE(model_->stage(), StartupModel::Stage::Ready);
  }

  // A server that refuses this program belongs to another user: ours starts on a free port
  // and is waited for there.
  void anotherUsersServerIsNotAdopted() {
    make();
    server_->setHandler([](const FakeRequest&) {
      return FakeResponse{403, "本地服务属于本机的另一个用户，拒绝访问", "text/plain"};
    });
    const QString taken = QString::number(server_->port());
    model_->start();
    // The recording launcher opens no port, so the polls of the new address do not reach the fake
    // and the run ends after its three attempts. The stage is therefore not checked, only the
    // start and the address.
    QTRY_COMPARE(finished_->count(), 1);
    QCOMPARE(launcher_->starts.size(), size_t(1));
    // The configuration is built after the port was replaced, so the started program must be told
    // the new port, the same one that the model polls. A missing key gives an empty string and
    // fails the next check.
    const Json config = Json::parse(launcher_->starts[0].second[1].toStdString());
    const QString port = QString::fromStdString(config.value("server.port", std::string()));
    QVERIFY(!port.isEmpty());
    QVERIFY(port != taken);
    QCOMPARE(model_->server(), QStringLiteral("http://127.0.0.1:") + port);
  }

  // The stores of the user's data that the server set aside are told once, when the watch
  // begins; a cache set aside is not.
  void damagedStoresAreToldOnce() {
    make();
    up_ = true;
    // Each other target, the status included, gets a plain 200. Of the three stores the first has
    // "c" true and is skipped, so the notice has two lines, in the order of the reply.
    server_->setHandler([](const FakeRequest& r) {
      if (r.target != "/v1/stores/damaged") return FakeResponse{200, "ok\n", "text/plain"};
      return FakeResponse{200,
                          R"({"jsonrpc":"2.0","result":[)"
                          R"({"p":"/d/t/~1","a":"/d/t/~1.damaged-1","w":"页面损坏","c":true},)"
                          R"({"p":"/d/f/~2","a":"/d/f/~2.damaged-2","w":"页面损坏","c":false},)"
                          R"({"p":"/d/t/bk/004","a":"/d/t/bk/004.damaged-3","w":"页面损坏","c":false}],)"
                          R"("id":null})",
                          "application/json"};
    });
    QSignalSpy notices(model_.get(), &StartupModel::notice);
    model_->start();
    QTRY_COMPARE(finished_->count(), 1);
    model_->watch();
    QTRY_COMPARE(notices.count(), 1);
    QCOMPARE(notices.at(0).at(0).toString(),
             QStringLiteral("/d/f/~2 已损坏，已移至 /d/f/~2.damaged-2 保留，并启用了新的空文件\n"
                            "/d/t/bk/004 已损坏，已移至 /d/t/bk/004.damaged-3 保留，并启用了新的空文件"));
    // A second watch in the same run must not ask again: unwatch() resets `watching_` but leaves
    // `reported_` set.
    model_->unwatch();
    model_->watch();
    model_->unwatch();
    int asked = 0;
    for (const FakeRequest& r : server_->requests()) asked += r.target == "/v1/stores/damaged";
    QCOMPARE(asked, 1);
  }
};

}  // namespace

// Timers, sockets and the worker's finished signal need an event loop but no window system, so a
// core application is enough.
QTEST_GUILESS_MAIN(StartupModelTest)
#include "startup_model_test.moc"
