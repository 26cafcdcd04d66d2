// Runs qml_tests/tst_*.qml under Qt Quick Test against the real kelto_server on a test port,
// whose draw databases hold the nine number games' histories of data/draws. The program's
// services and models are made and published as in main(); the singleton TestHooks (module
// Kelto.Testing) gives the tests the request log, the settings reset and the screenshot
// folder, the documents of game 0's document cache and the addresses handed to the browser
// (which the tests catch instead of opening). A QML warning fails the test function during which
// it is printed (see WarningWatch). Skips (exit 77) while the server binary has not been built.
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>
#include <signal.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "db/cache.h"
#include "db/his.h"
#include "lib/json.h"
#include "lot/id.h"
#include "lot/item.h"
#include "lot/time.h"
#include "models/charts/table_model.h"
#include "models/shell/app_init.h"
#include "models/shell/app_shell.h"
#include "models/shell/model_singletons.h"
#include "models/shell/settings_model.h"
#include "models/shell/startup_model.h"
#include "models/shell/theme_model.h"
#include "scripts/sampledb/wheel_tables.h"
#include "services/colors.h"
#include "services/device_data.h"
#include "services/local_prefs.h"
#include "services/qml_warnings.h"
#include "services/router.h"
#include "services/server_launcher.h"
#include "services/session.h"
#include "services/storage.h"
#include "services/utils.h"
#include "testing/build_paths.h"
#include "testing/fake_data_server/fixture.h"
#include "testing/fake_data_server/server.h"
#include "testing/fixture.h"
#include "testing/real_server.h"
#include "wire/wire.h"

Q_IMPORT_QML_PLUGIN(Kelto_AppPlugin)

namespace kelto::app::testing {

// Fails the running test function on the first QML warning it causes (IsQmlWarning; our own
// logging categories report server replies that tests provoke on purpose, a stopped server or
// a bad document, and check through the page instead). Warnings outside every test function
// (while a test file loads) fail the whole run at its end. A warning that the test declares with
// ignoreWarning() is not counted. GUI thread only; other threads' warnings are only printed.
class WarningWatch {
 public:
  // Catches the warnings printed before Qt Test starts its log (the first file's loading).
  static void InstallEarly() { early_next_ = qInstallMessageHandler(&Early); }

  // Puts the watch on top of Qt Test's handler, once that one is installed; idempotent.
  static void InstallOnTop() {
    const QtMessageHandler previous = qInstallMessageHandler(&OnTop);
    if (previous != &OnTop) on_top_next_ = previous;
  }

  // A warning that the current test function expects: an exact text or a pattern.
  static void Expect(const QVariant& pattern) {
    const QByteArray key = Key();
    if (key != expected_key_) expected_.clear();  // an earlier function's are void
    expected_key_ = key;
    expected_.append(pattern);
  }

  static int Stray() { return stray_; }

 private:
  static void Early(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (early_next_) early_next_(type, context, message);
    // Qt Test's handler hands messages back here once its log has stopped.
    if (!in_on_top_) Count(type, context, message);
  }

  static void OnTop(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    in_on_top_ = true;
    if (on_top_next_) on_top_next_(type, context, message);
    in_on_top_ = false;
    Count(type, context, message);
  }

  static QByteArray Key() {
    const char* function = QTest::currentTestFunction();
    if (!function) return {};
    const char* tag = QTest::currentDataTag();
    return QByteArray(function) + ':' + (tag ? tag : "");
  }

  // Consumes one expectation that the message meets, as ignoreWarning() does.
  static bool Expected(const QByteArray& key, const QString& message) {
    if (key != expected_key_) return false;
    for (qsizetype i = 0; i < expected_.size(); ++i) {
      const QVariant& p = expected_[i];
      const bool hit = p.metaType() == QMetaType::fromType<QRegularExpression>()
                           ? p.toRegularExpression().match(message).hasMatch()
                           : p.toString() == message;
      if (hit) {
        expected_.removeAt(i);
        return true;
      }
    }
    return false;
  }

  static void Count(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!IsQmlWarning(type, context, message)) return;
    if (!QCoreApplication::instance() ||
        QThread::currentThread() != QCoreApplication::instance()->thread()) {
      return;
    }
    const QByteArray key = Key();
    if (Expected(key, message)) return;
    if (key.isEmpty()) {
      ++stray_;
      return;
    }
    if (key != current_key_) {
      current_key_ = key;
      count_ = 0;
    }
    if (++count_ == 1) {
      QTest::qFail(qPrintable(QStringLiteral("QML warning: ") + message), context.file,
                   context.line);
    }
  }

  static inline QtMessageHandler early_next_ = nullptr;
  static inline QtMessageHandler on_top_next_ = nullptr;
  static inline thread_local bool in_on_top_ = false;
  static inline QByteArray current_key_;
  static inline int count_ = 0;
  static inline int stray_ = 0;
  static inline QByteArray expected_key_;
  static inline QVariantList expected_;
};

// What the QML tests may ask of the test program.
class TestHooks : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString screenshotDir READ screenshotDir CONSTANT)
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
  // The addresses that the program asked the browser to open, in order.
  Q_PROPERTY(QStringList openedUrls READ openedUrls NOTIFY openedUrlsChanged)

 public:
  TestHooks(Session& session, Storage& storage, ThemeModel& theme, SettingsModel& settings)
      : session_(session), storage_(storage), theme_(theme), settings_(settings) {
    connect(&session_, &Session::requestStarted, this,
            [this](const QString& verb, const QUrl& url, const QByteArray& body) {
              requests_.append(verb + u' ' + url.path());
              targets_.append(url.path() + (url.hasQuery() ? u'?' + url.query() : QString()));
              bodies_.append(QString::fromUtf8(body));
            });
  }

  // Where screenshots go ($KELTO_SCREENSHOT_DIR); empty: none are saved.
  QString screenshotDir() const { return qEnvironmentVariable("KELTO_SCREENSHOT_DIR"); }
  bool busy() const { return busy_; }

  // The number of GET requests of that path since the last reset.
  Q_INVOKABLE int requests(const QString& path) const {
    return static_cast<int>(requests_.count(QStringLiteral("GET ") + path));
  }
  // Path and query of every request of that path since the last reset, in order.
  Q_INVOKABLE QStringList targets(const QString& path) const {
    QStringList out;
    for (const QString& t : targets_) {
      if (t == path || t.startsWith(path + u'?')) out.append(t);
    }
    return out;
  }
  // "<path>?<query> <body>" of every request of that path since the last reset, in order.
  Q_INVOKABLE QStringList sent(const QString& path) const {
    QStringList out;
    for (qsizetype i = 0; i < targets_.size(); ++i) {
      const QString& t = targets_[i];
      if (t == path || t.startsWith(path + u'?')) out.append(t + u' ' + bodies_[i]);
    }
    return out;
  }
  // The number of requests started since the last reset.
  Q_INVOKABLE int requestCount() const { return static_cast<int>(targets_.size()); }
  Q_INVOKABLE void resetRequests() {
    requests_.clear();
    targets_.clear();
    bodies_.clear();
  }
  // Empties one settings key on the server ("user." + key); busy until done.
  Q_INVOKABLE void clearKey(const QString& key) {
    setBusy(true);
    storage_.put(key, QString(), this, [this](Outcome<Unit>) { setBusy(false); });
  }
  // Stores `value` under one settings key on the server ("user." + key); busy until done.
  Q_INVOKABLE void putKey(const QString& key, const QString& value) {
    setBusy(true);
    storage_.put(key, value, this, [this](Outcome<Unit>) { setBusy(false); });
  }
  // Reads one settings key from the server into `keyText` ("" when absent); busy until done.
  Q_INVOKABLE void readKey(const QString& key) {
    setBusy(true);
    storage_.get(key, this, [this](Outcome<std::optional<QString>> reply) {
      key_text_ = reply.ok() && reply.value() ? *reply.value() : QString();
      setBusy(false);
    });
  }
  Q_INVOKABLE QString keyText() const { return key_text_; }
  // Shows a trend table read from its JSON reply text on a table model.
  Q_INVOKABLE void showTable(QObject* model, const QString& json) {
    auto* table = qobject_cast<TableModel*>(model);
    if (!table) return;
    try {
      table->showTable(std::make_shared<const FtTable>(
          FtTable::fromMap(Json::parse(json.toStdString()), RandomColors())));
    } catch (const std::exception& e) {
      qWarning("unreadable table: %s", e.what());
    }
  }
  // Reads both models again from the server, as a new start of the program does; busy until
  // done.
  Q_INVOKABLE void reloadSettings() {
    setBusy(true);
    theme_.init(
        [this](Outcome<Unit>) { settings_.init([this](Outcome<Unit>) { setBusy(false); }); });
  }
  // The Popup (a Dialog, Menu, Drawer...) whose item in the popup layer is `item` (that item's
  // QObject parent); null for any other item.
  Q_INVOKABLE QObject* popupOwner(QObject* item) const {
    QObject* owner = item ? item->parent() : nullptr;
    return owner && owner->inherits("QQuickPopup") ? owner : nullptr;
  }
  // The width and height of a PNG file, or an empty size when it cannot be read.
  Q_INVOKABLE QSize imageSize(const QString& path) const { return QImage(path).size(); }
  // How many colours a grid of every fourth pixel of a PNG file holds (a blank image: one).
  Q_INVOKABLE int imageColorCount(const QString& path) const {
    const QImage image = QImage(path).convertToFormat(QImage::Format_RGB32);
    QSet<QRgb> colors;
    for (int y = 0; y < image.height(); y += 4) {
      const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < image.width(); x += 4) colors.insert(line[x]);
    }
    return static_cast<int>(colors.size());
  }
  Q_INVOKABLE void seed(int seed) { SeedRnd(static_cast<std::uint64_t>(seed)); }

  // Called by TestKit when its test case starts running, after Qt Test has started its log.
  Q_INVOKABLE void watchWarnings() const { WarningWatch::InstallOnTop(); }
  // The warning (a text, or a regular expression) that TestKit's ignoreWarning() expects.
  Q_INVOKABLE void expectWarning(const QVariant& pattern) const { WarningWatch::Expect(pattern); }
  // Where the page gallery goes ($KELTO_GALLERY_DIR); empty: the gallery is skipped.
  Q_INVOKABLE QString galleryDir() const { return qEnvironmentVariable("KELTO_GALLERY_DIR"); }
  // A regular expression of the routes the gallery draws; empty draws every page.
  Q_INVOKABLE QString galleryOnly() const { return qEnvironmentVariable("KELTO_GALLERY_ONLY"); }

  // A folder of the test run for the files that the tests write.
  Q_INVOKABLE QString scratchDir() const { return scratch_.path(); }
  Q_INVOKABLE QString workingFolder() const { return QDir::currentPath(); }
  // The source tree ($KELTO_SOURCE_DIR): the draw histories of data/draws.
  Q_INVOKABLE QString sourceDir() const { return qEnvironmentVariable("KELTO_SOURCE_DIR"); }
  // The server's path.files folder; files laid into its apk/ are served under /apk/.
  Q_INVOKABLE QString serverFilesDir() const { return files_dir_; }
  void setServerFilesDir(const QString& dir) { files_dir_ = dir; }
  // Writes the text as UTF-8; false on failure.
  Q_INVOKABLE bool writeFile(const QString& path, const QString& text) const {
    return writeBytes(path, text.toUtf8());
  }
  // Writes the bytes given in hexadecimal and answers the path; empty on failure.
  Q_INVOKABLE QString writeHex(const QString& path, const QString& hex) const {
    return writeBytes(path, QByteArray::fromHex(hex.toLatin1())) ? path : QString();
  }
  // The file's text (UTF-8); empty when it cannot be read.
  Q_INVOKABLE QString readFile(const QString& path) const {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }
  // Stops the server, as if it had gone away; startServer() brings it back on a new port over
  // the same folders. Both answer once done.
  Q_INVOKABLE void stopServer() {
    if (stop_) stop_();
  }
  Q_INVOKABLE bool startServer() { return start_ ? start_() : false; }
  // Kills the server process (SIGKILL), as a crash would.
  Q_INVOKABLE void killServer() {
    if (kill_) kill_();
  }
  // Stops the server process (SIGSTOP): it keeps its port and connections and answers nothing,
  // as a hung server would. The watch's restart kills it.
  Q_INVOKABLE void freezeServer() {
    if (freeze_) freeze_();
  }
  // Watches the server as the program does once started (restart, held requests) / stops.
  Q_INVOKABLE void watchServer() {
    if (startup_) startup_->watch();
  }
  Q_INVOKABLE void unwatchServer() {
    if (startup_) startup_->unwatch();
  }
  // A server found answering in place of the program's own: its own settings store over the
  // same draws. startFoundServer() stops the program's server and points the program at the
  // found one; killFoundServer() kills it (SIGKILL). Both answer once done.
  Q_INVOKABLE bool startFoundServer() { return found_start_ ? found_start_() : false; }
  Q_INVOKABLE void killFoundServer() {
    if (found_kill_) found_kill_();
  }
  void setFoundServer(std::function<bool()> start, std::function<void()> kill) {
    found_start_ = std::move(start);
    found_kill_ = std::move(kill);
  }
  void setKill(std::function<void()> kill, std::function<void()> freeze, StartupModel* startup) {
    kill_ = std::move(kill);
    freeze_ = std::move(freeze);
    startup_ = startup;
  }
  void setServerControl(std::function<void()> stop, std::function<bool()> start) {
    stop_ = std::move(stop);
    start_ = std::move(start);
  }

  QStringList openedUrls() const { return opened_; }
  Q_INVOKABLE void resetOpenedUrls() {
    opened_.clear();
    emit openedUrlsChanged();
  }

  // Stores `value` under `key` in game 0's document cache of the running server; an empty
  // value removes the document.
  Q_INVOKABLE void putDocument(const QString& key, const QString& value) {
    std::unique_ptr<db::Storage> store = db::Storage::Open(documentsFile_);
    db::Cache doc{key.toStdString(), value.toStdString(), 0, value.isEmpty()};
    store->Add({doc});
  }

  // As putDocument for a binary document, given as hexadecimal digits.
  Q_INVOKABLE void putDocumentHex(const QString& key, const QString& hex) {
    std::unique_ptr<db::Storage> store = db::Storage::Open(documentsFile_);
    const QByteArray bytes = QByteArray::fromHex(hex.toLatin1());
    db::Cache doc{key.toStdString(), bytes.toStdString(), 0, bytes.isEmpty()};
    store->Add({doc});
  }

  // Stores the shipped wheel documents (the list and every table of data/wheels/tables.txt) in
  // game 0's document cache of the running server, as a fresh start on the shipped database
  // has them.
  Q_INVOKABLE void putShippedWheels() {
    std::ifstream in(kelto::testing::DataDir() + "/../wheels/tables.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::unique_ptr<db::Storage> store = db::Storage::Open(documentsFile_);
    store->Add(sampledb::wheel::Documents(sampledb::wheel::Parse(text)));
  }

  // Stores `value` under `key` in the document cache of `game` (its draw folder "db").
  Q_INVOKABLE void putGameDocument(int game, const QString& key, const QString& value) {
    const std::string folder = std::filesystem::path(documentsFile_).parent_path().string();
    std::unique_ptr<db::Storage> store =
        db::Storage::Open(folder + "/2" + lot::DB(static_cast<lot::ID>(game)));
    store->Add({db::Cache{key.toStdString(), value.toStdString(), 0, value.isEmpty()}});
  }
  // Adds an issue without a draw to the history of `game`, closing at `close` (an RFC 3339 text).
  Q_INVOKABLE void addSaleIssue(int game, qint64 issue, const QString& close) {
    const std::string folder = std::filesystem::path(documentsFile_).parent_path().string();
    std::unique_ptr<db::His> his = db::His::Open(folder, lot::DB(static_cast<lot::ID>(game)));
    lot::Qkj q;
    q.issue = issue;
    q.date = lot::ParseRfc3339(close.toStdString());
    lot::Item item = lot::DbItem(q);
    item.since = issue;
    his->Add({item});
  }
  // The test's own data server (testing/fake_data_server) on a free port, started on first use:
  // its base URL. What dataDocument and dataSaleIssue give it reaches the running server by its
  // synchronisation (TestKit.syncFromDataServer).
  Q_INVOKABLE QString startDataServer() {
    if (!data_server_) {
      data_server_ = std::make_unique<fake::DataServer>();
      data_server_->Start(0);
    }
    return QString::fromStdString(data_server_->Base());
  }
  // A document of `game` on the data server, marked after everything given before.
  Q_INVOKABLE void dataDocument(int game, const QString& key, const QString& value) {
    startDataServer();
    data_server_->AddDocuments(
        static_cast<lot::ID>(game),
        {db::Cache{key.toStdString(), value.toStdString(), ++data_mark_, false}});
    data_documents_.emplace_back(game, key);
  }
  // An announced issue of `game` on the data server, closing at `close` (an RFC 3339 text).
  Q_INVOKABLE void dataSaleIssue(int game, qint64 issue, const QString& close) {
    lot::Qkj q;
    q.issue = issue;
    q.date = lot::ParseRfc3339(close.toStdString());
    lot::Item item = lot::DbItem(q);
    item.since = ++data_mark_;
    startDataServer();
    data_server_->AddDraws(static_cast<lot::ID>(game), {item});
    data_issues_.emplace_back(game, issue);
  }
  // Fills the data server from a fixture text (testing/fake_data_server/FORMAT.md); its
  // documents and announced issues count for dataSynchronised.
  Q_INVOKABLE void dataFixture(const QString& text) {
    startDataServer();
    const std::string path =
        std::filesystem::path(documentsFile_).parent_path().string() + "/fixture.json";
    std::ofstream(path) << text.toStdString();
    fake::LoadFixture(*data_server_, path);
    // Later documents and issues are marked after the fixture's.
    const Json fixture = Json::parse(text.toStdString());
    for (const Json& d : fixture.value("documents", Json::array())) {
      data_documents_.emplace_back(d.at("game").get<int>(),
                                   QString::fromStdString(d.at("key").get<std::string>()));
      data_mark_ = std::max(data_mark_, d.at("since").get<std::int64_t>());
    }
    for (const Json& d : fixture.value("issues", Json::array())) {
      const int game = d.at("game").get<int>();
      const qint64 issue = d.at("issue").get<qint64>();
      data_issues_.emplace_back(game, issue);
      if (d.contains("matches")) data_documents_.emplace_back(game, QString::number(issue) + ".m");
      data_mark_ = std::max(data_mark_, d.at("since").get<std::int64_t>());
    }
  }
  // A drawn issue of `game` on the data server (its numbers as the data server writes them),
  // marked after every local mark, so that the next synchronisation takes it in.
  Q_INVOKABLE void dataDraw(int game, qint64 issue, const QString& code, const QString& date) {
    lot::Qkj q;
    q.issue = issue;
    q.code = code.toStdString();
    q.date = lot::ParseRfc3339(date.toStdString());
    lot::Item item = lot::DbItem(q);
    item.since = kDrawMarks + ++data_mark_;
    startDataServer();
    data_server_->AddDraws(static_cast<lot::ID>(game), {item});
  }
  // Whether the running server holds every document and issue given to the data server.
  Q_INVOKABLE bool dataSynchronised() const {
    return std::all_of(data_documents_.begin(), data_documents_.end(),
                       [this](const auto& d) { return hasGameDocument(d.first, d.second); }) &&
           std::all_of(data_issues_.begin(), data_issues_.end(),
                       [this](const auto& i) { return hasSaleIssue(i.first, i.second); });
  }
  // Whether the running server holds `key` in the document cache of `game`.
  Q_INVOKABLE bool hasGameDocument(int game, const QString& key) const {
    const std::string folder = std::filesystem::path(documentsFile_).parent_path().string();
    return db::Storage::Open(folder + "/2" + lot::DB(static_cast<lot::ID>(game)))
        ->Find(key.toStdString())
        .has_value();
  }
  // Whether the running server lists `issue` among the issues of `game` on sale.
  Q_INVOKABLE bool hasSaleIssue(int game, qint64 issue) const {
    const std::string folder = std::filesystem::path(documentsFile_).parent_path().string();
    const std::vector<lot::Item> sale =
        db::His::Open(folder, lot::DB(static_cast<lot::ID>(game)))->Sale();
    return std::any_of(sale.begin(), sale.end(),
                       [&](const lot::Item& i) { return i.issue == issue; });
  }
  void setDocumentsFile(const std::string& path) { documentsFile_ = path; }
  void setDrawsFolder(const std::string& path) { drawsFolder_ = path; }
  // Writes `count` drawn 14-match pool issues (2025001 on, outcomes from a fixed generator)
  // into the running server's pool draw database; none of the shipped histories holds them.
  Q_INVOKABLE void addPoolDraws(int count) {
    std::vector<lot::Item> items;
    quint32 state = 20250101;
    for (int i = 0; i < count; ++i) {
      lot::Qkj qkj;
      qkj.issue = 2025001 + i;
      for (int m = 0; m < 14; ++m) {
        state = state * 1103515245u + 12345u;
        qkj.code.push_back("310"[(state >> 16) % 3]);
      }
      qkj.date = lot::ChinaClock(2025, 1 + static_cast<unsigned>(i / 28),
                                 1 + static_cast<unsigned>(i % 28), 22);
      items.push_back(lot::DbItem(qkj));
    }
    db::His::Open(drawsFolder_, lot::DB(lot::kZc))->Add(items);
  }
  // The file's text read as GB18030; empty when it cannot be read.
  Q_INVOKABLE QString readGbk(const QString& path) const {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringDecoder decoder("GB18030");
    return decoder.decode(file.readAll());
  }
  // The names of the files in a folder, sorted.
  Q_INVOKABLE QStringList listFiles(const QString& folder) const {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
  }
  void setLocalPrefs(LocalPrefs* prefs) { prefs_ = prefs; }
  // Removes one key of the local preferences.
  Q_INVOKABLE void clearLocal(const QString& key) {
    if (prefs_) prefs_->remove(key);
  }

 private:
  static bool writeBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
  }

 public:
 public slots:
  // The browser of the tests (QDesktopServices::setUrlHandler).
  void openUrl(const QUrl& url) {
    opened_.append(url.toString());
    emit openedUrlsChanged();
  }

  // Empties the boxes "001" and "theme" on the server and reads both models again; busy until
  // done.
  Q_INVOKABLE void resetSettings() {
    setBusy(true);
    storage_.put(QStringLiteral("001"), QStringLiteral("{}"));
    storage_.put(QStringLiteral("theme"), QStringLiteral("{}"), this, [this](Outcome<Unit>) {
      theme_.init(
          [this](Outcome<Unit>) { settings_.init([this](Outcome<Unit>) { setBusy(false); }); });
    });
  }

 signals:
  void busyChanged();
  void openedUrlsChanged();

 private:
  void setBusy(bool busy) {
    busy_ = busy;
    emit busyChanged();
  }

  Session& session_;
  Storage& storage_;
  ThemeModel& theme_;
  SettingsModel& settings_;
  QStringList requests_;
  QStringList bodies_;  // beside targets_
  QStringList opened_;
  std::string documentsFile_;
  std::string drawsFolder_;
  QTemporaryDir scratch_;
  std::function<void()> stop_;
  std::function<bool()> start_;
  std::unique_ptr<fake::DataServer> data_server_;
  std::int64_t data_mark_ = 0;
  // Above the local marks of stored draws (Unix seconds).
  static constexpr std::int64_t kDrawMarks = 4'000'000'000'000;
  std::vector<std::pair<int, QString>> data_documents_;
  std::vector<std::pair<int, qint64>> data_issues_;
  std::function<void()> kill_;
  std::function<void()> freeze_;
  std::function<bool()> found_start_;
  std::function<void()> found_kill_;
  StartupModel* startup_ = nullptr;
  QStringList targets_;
  QString files_dir_;
  bool busy_ = false;
  QString key_text_;
  LocalPrefs* prefs_ = nullptr;
};

// Starts the test's real server again (over the same folders, on a new port) when the
// program's server watch asks for it, and reports its exits.
class RealServerLauncher : public ServerLauncher {
 public:
  RealServerLauncher(RealServer& server, DeviceData& device) : server_(server), device_(device) {
    QObject::connect(&server_.process(), &QProcess::finished, &server_.process(), [this]() {
      if (on_exit_) on_exit_();
    });
  }

  std::optional<QString> start(const QString&, const QStringList&) override {
    if (server_.running()) return std::nullopt;
    const QString base = server_.start(kelto::app::testing::ServerBinary());
    if (base.isEmpty()) return QStringLiteral("kelto_server did not start");
    device_.setServer(base);
    return std::nullopt;
  }
  bool started() const override { return server_.running(); }
  void stop() override { server_.stop(); }
  void kill() override {
    server_.kill();
    server_.process().waitForFinished(2000);
  }
  void setExitHandler(std::function<void()> handler) override { on_exit_ = std::move(handler); }

 private:
  RealServer& server_;
  DeviceData& device_;
  std::function<void()> on_exit_;
};

// The program's services around the real server, as main() makes them.
struct World {
  RealServer server;
  RealServer found;  // see TestHooks::startFoundServer
  DeviceData device;
  Session session{device};
  Storage storage{session};
  LocalPrefs prefs{device};
  RealServerLauncher launcher{server, device};
  StartupModel startup{device, session, launcher, StartupModel::Options{}};
  ThemeModel theme{storage};
  SettingsModel settings{storage, device};
  AppInit init{theme, settings};
  Router router;
  TestHooks hooks{session, storage, theme, settings};
};

// Makes the world once the application exists.
class Setup : public QObject {
  Q_OBJECT

 public slots:
  void applicationAvailable() {
    PrepareLook(*QCoreApplication::instance());
    world_ = std::make_unique<World>();
    const std::string db = (world_->server.filesDir() + QStringLiteral("/db")).toStdString();
    QDir().mkpath(QString::fromStdString(db));
    for (lot::ID game : {lot::k3d, lot::kSsq, lot::kDlt, lot::kP3, lot::kP5, lot::kQlc, lot::kQxc,
                         lot::k15x5, lot::kKl8}) {
      kelto::testing::BuildHis(db, game);
    }
    world_->hooks.setDocumentsFile(db + "/2" + lot::DB(lot::kEmpty));
    world_->hooks.setDrawsFolder(db);
    world_->hooks.setServerFilesDir(world_->server.filesDir());
    world_->hooks.setServerControl([this] { world_->server.stop(); },
                                   [this] {
                                     if (world_->server.running()) return true;
                                     const QString again =
                                         world_->server.start(kelto::app::testing::ServerBinary());
                                     if (again.isEmpty()) return false;
                                     world_->device.setServer(again);
                                     return true;
                                   });
    world_->hooks.setKill([this] { world_->server.kill(); },
                          [this] { ::kill(static_cast<pid_t>(world_->server.pid()), SIGSTOP); },
                          &world_->startup);
    world_->hooks.setFoundServer(
        [this] {
          world_->server.stop();
          RealServer& found = world_->found;
          if (found.running()) return true;
          // The same draws; a failed link means it is there from an earlier start.
          QFile::link(world_->server.filesDir() + QStringLiteral("/db"),
                      found.filesDir() + QStringLiteral("/db"));
          const QString base = found.start(kelto::app::testing::ServerBinary());
          if (base.isEmpty()) return false;
          world_->device.setServer(base);
          return true;
        },
        [this] { world_->found.kill(); });
    for (const char* scheme : {"http", "https"}) {
      QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &world_->hooks, "openUrl");
    }
    const QString base = world_->server.start(kelto::app::testing::ServerBinary());
    if (base.isEmpty()) qFatal("kelto_server did not start");
    world_->device.setServer(base);
    world_->device.initPathInfo(
        {world_->server.rootDir() + QStringLiteral("/documents"), world_->server.filesDir()},
        QStringLiteral("x"));
    Publish(&world_->session, &world_->storage, &world_->startup);
    PublishModels(&world_->theme, &world_->settings, &world_->init, &world_->router);
    PublishLocalPrefs(&world_->prefs);
    world_->hooks.setLocalPrefs(&world_->prefs);
    QObject::connect(&world_->startup, &StartupModel::restarted, &world_->init, &AppInit::reload);
    world_->init.start();
    if (!QTest::qWaitFor([this] { return world_->init.ready() || world_->init.error(); }, 15000) ||
        !world_->init.ready()) {
      qFatal("the settings were not read from kelto_server");
    }
    // The disclaimer was confirmed: the start page under every test offers it only where a
    // test asks for it.
    bool confirmed = false;
    world_->storage.putBool(QStringLiteral("disclaimer"), true, nullptr,
                            [&confirmed](Outcome<Unit>) { confirmed = true; });
    if (!QTest::qWaitFor([&confirmed] { return confirmed; }, 15000)) {
      qFatal("the disclaimer flag was not written to kelto_server");
    }
  }

  void qmlEngineAvailable(QQmlEngine* engine) {
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    qmlRegisterSingletonInstance("Kelto.Testing", 1, 0, "TestHooks", &world_->hooks);
  }

  void cleanupTestCase() {
    world_->startup.unwatch();
    for (const char* scheme : {"http", "https"}) {
      QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    world_->server.stop();
  }

 private:
  std::unique_ptr<World> world_;
};

}  // namespace kelto::app::testing

int main(int argc, char* argv[]) {
  if (!kelto::app::testing::RealServer::Available(kelto::app::testing::ServerBinary())) {
    std::printf("SKIP: %s is not built yet\n", qPrintable(kelto::app::testing::ServerBinary()));
    return 77;
  }
  QTEST_SET_MAIN_SOURCE_PATH
  kelto::app::testing::WarningWatch::InstallEarly();
  // Qt Charts draws through the widgets module and needs a QApplication; Qt Quick Test only
  // makes a QGuiApplication when no application exists yet.
  QApplication app(argc, argv);
  kelto::app::testing::Setup setup;
  const QByteArray tests = (kelto::app::testing::SourceDir() + "/app/qml_tests").toUtf8();
  const int failed =
      quick_test_main_with_setup(argc, argv, "kelto_app_ui", tests.constData(), &setup);
  if (const int stray = kelto::app::testing::WarningWatch::Stray(); stray > 0) {
    std::printf("FAIL: %d QML warnings outside every test function (see the log above)\n", stray);
    return failed > 0 ? failed : 1;
  }
  return failed;
}

#include "quick_test_main.moc"
